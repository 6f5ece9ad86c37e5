# The Windows leg of `make test`: cross-build with mingw-w64 (static library
# with the test suite, vexoctl, the reference agent and the benchmark; the
# DLL with its checks, one of them built by clang and lld-link as for the
# MSVC target) and run the tests under Wine.
.PHONY: test-windows windows-deps windows-build

WINDOWS_DEPS    := cmake ninja-build g++-mingw-w64-x86-64 googletest wine wine64 \
                   libcli11-dev nlohmann-json3-dev python3 clang lld python3-markdown mandoc
MINGW_TOOLCHAIN := $(abspath cmake/mingw-w64-x86_64.cmake)
WINDOWS_PREFIX  := $(abspath $(BUILD)/mingw/wineprefix)

# $(1): build tree under $(BUILD); $(2): further cache settings.
define configure_windows
	cmake -S . -B $(BUILD)/$(1) $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=$(MINGW_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_WARNINGS_AS_ERRORS=ON $(LINE_TABLES) \
	  -DVEXO_WINEPREFIX=$(WINDOWS_PREFIX) $(2)
endef

windows-deps:
	scripts/install-deps.sh $(WINDOWS_DEPS)

windows-build: windows-deps
	$(call configure_windows,mingw,-DVEXO_BUILD_TOOLS=ON -DVEXO_BUILD_BENCHMARKS=ON)
	$(call configure_windows,mingw-shared,-DBUILD_SHARED_LIBS=ON -DVEXO_BUILD_TESTS=OFF \
	  -DVEXO_BUILD_TOOLS=OFF -DVEXO_BUILD_DLL_CHECK=ON)

# The build runs the suite under Wine to list its tests, so it runs in the
# session too. A test that fails is run once more: a Wine process now and
# then dies while it starts, before any test code runs; a real failure fails
# twice.
test-windows: windows-build
	scripts/wine-session.sh $(WINDOWS_PREFIX) sh -c '\
	  cmake --build $(BUILD)/mingw -j $(JOBS) && \
	  cmake --build $(BUILD)/mingw-shared -j $(JOBS) && \
	  ctest --test-dir $(BUILD)/mingw --output-on-failure --repeat until-pass:2 && \
	  ctest --test-dir $(BUILD)/mingw-shared --output-on-failure'

TEST_LEGS += test-windows
TEST_DEPS += $(WINDOWS_DEPS)
