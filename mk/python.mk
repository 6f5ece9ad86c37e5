# The Python package (bindings/python). `test-python`, a leg of `make test`,
# takes the shared library and the reference agent of the shared tree
# (mk/shared-library.mk) and builds the portable library
# for /run/vexo that the platform wheel carries; it checks that library's
# symbol versions, installs the platform wheel into a fresh virtual
# environment and runs the package's tests and the example there against the
# agent, and the sdist's own wheel in another. `make python-wheel` builds the
# shared library, the reference agent and the wheels alone (docs/python.md);
# `make package` also builds the wheels and the sdist.
.PHONY: python-wheel test-python package-python

PYTHON_DEPS := python3 python3-pytest python3-build python3-venv python3-pip \
               python3-setuptools python3-wheel python3-mypy

python-wheel: shared-build portable-linux-library
	scripts/install-deps.sh $(PYTHON_DEPS)
	packaging/python/dists.sh --library $(PORTABLE_LIBRARY) $(BUILD)/python/dist

test-python: shared-build portable-linux-library
	scripts/install-deps.sh $(PYTHON_DEPS)
	scripts/test-python.sh $(SHARED_TREE) $(PORTABLE_LIBRARY)

package-python: portable-linux-library
	scripts/install-deps.sh $(PYTHON_DEPS)
	packaging/python/dists.sh --library $(PORTABLE_LIBRARY) $(BUILD)/package/packages

package: package-python

TEST_LEGS += test-python
TEST_DEPS += $(PYTHON_DEPS)
