# The Python package (bindings/python). `test-python`, a leg of `make test`,
# builds the shared library and the reference agent, installs the package's
# wheel into a fresh virtual environment and runs its tests and the example
# there against the agent. `make python-wheel` builds the shared library, the
# reference agent and the wheel alone (docs/python.md); `make package` also
# builds the wheel and the sdist.
.PHONY: python-build python-wheel test-python package-python

PYTHON_DEPS := python3 python3-pytest python3-build python3-venv python3-pip \
               python3-setuptools python3-wheel python3-mypy

python-build: deps
	scripts/install-deps.sh $(PYTHON_DEPS)
	$(call configure,python,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_TESTS=OFF)
	cmake --build $(BUILD)/python -j $(JOBS) --target vexo_agent_connect vexo-agent-sim

python-wheel: python-build
	packaging/python/dists.sh $(BUILD)/python/dist

test-python: python-build
	scripts/test-python.sh $(BUILD)/python

package-python:
	scripts/install-deps.sh $(PYTHON_DEPS)
	packaging/python/dists.sh $(BUILD)/package/packages

package: package-python

TEST_LEGS += test-python
TEST_DEPS += $(PYTHON_DEPS)
