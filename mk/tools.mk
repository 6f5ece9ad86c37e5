# vexoctl and the reference agent: the packages they need, and `make demo`.
# Their end-to-end tests run in test-native and test-asan with the rest; they
# check the JSON against its schema (python3-jsonschema), the manual pages
# (man-db) and the completion scripts (bash, zsh).

HOST_DEPS += libcli11-dev nlohmann-json3-dev python3-jsonschema man-db zsh

# Builds, starts the reference agent on the build tree's endpoint, runs a few
# vexoctl commands against it and stops the agent again.
demo: build
	tools/demo.sh $(BUILD)/release
