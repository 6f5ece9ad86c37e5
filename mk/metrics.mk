# Fleet monitoring: the end-to-end tests of `vexoctl metrics` (tests/e2e,
# run by test-native and test-asan) check its output and the alert rules
# with promtool, from Debian's prometheus package. The package installs
# without a question; it comes with a Prometheus service, which the tests
# neither need nor talk to.
.PHONY: metrics-deps

METRICS_DEPS := prometheus

metrics-deps:
	scripts/install-deps.sh $(METRICS_DEPS)

test-native test-asan: metrics-deps
