# vexoctl and the reference agent: the packages they need, and `make demo`.
# Their end-to-end tests run in test-native and test-asan with the rest.

HOST_DEPS += libcli11-dev nlohmann-json3-dev

# Builds, starts the reference agent on the build tree's endpoint, runs a few
# vexoctl commands against it and stops the agent again.
demo: build
	tools/demo.sh $(BUILD)/release
