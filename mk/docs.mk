# The API reference, made by Doxygen from the public headers (configuration
# in docs/Doxyfile). `make docs` writes it to $(BUILD)/docs/html/;
# `test-docs`, a leg of `make test`, fails on any warning, an undocumented
# public name included.
.PHONY: docs docs-deps test-docs

DOCS_DIR     := $(BUILD)/docs
VEXO_VERSION := $(shell sed -n 's/^\#define VEXO_VERSION_STRING "\([^"]*\)".*/\1/p' include/vexo/Version.h 2>/dev/null)

# $(1): what a warning does, NO or FAIL_ON_WARNINGS.
define run_doxygen
	mkdir -p $(DOCS_DIR)
	{ cat docs/Doxyfile; \
	  echo "OUTPUT_DIRECTORY = $(DOCS_DIR)"; \
	  echo "PROJECT_NUMBER = $(VEXO_VERSION)"; \
	  echo "WARN_AS_ERROR = $(1)"; } | doxygen -
	@echo "API reference: $(DOCS_DIR)/html/index.html"
endef

docs-deps:
	scripts/install-deps.sh doxygen

docs: docs-deps
	$(call run_doxygen,NO)

test-docs: docs-deps
	$(call run_doxygen,FAIL_ON_WARNINGS)

TEST_LEGS += test-docs
TEST_DEPS += doxygen
