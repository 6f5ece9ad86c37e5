# Fleet monitoring: the end-to-end tests of `vexoctl metrics` (tests/e2e,
# run by test-native and test-asan) check its output and the alert rules
# with promtool, unpacked from Debian's prometheus package into the build
# tree (no Prometheus server is installed) and found on PATH.
.PHONY: promtool

PROMTOOL_DIR := $(abspath $(BUILD))/promtool
export PATH := $(PROMTOOL_DIR)/usr/bin:$(PATH)

promtool:
	scripts/fetch-promtool.sh $(PROMTOOL_DIR)

test-native test-asan: promtool
