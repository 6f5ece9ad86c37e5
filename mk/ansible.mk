# The Ansible collection vexo.agent (integrations/ansible). `test-ansible`, a
# leg of `make test`, copies the collection into its build tree with the
# library's version, runs its module tests with pytest, the sanity tests of
# ansible-test that need no network, ansible-doc on both modules, builds the
# collection's archive with ansible-galaxy, installs it, and runs the fleet
# test against it: ansible-playbook over SSH against hosts in namespaces of
# this machine (as root; skipped with its reason otherwise), with vexoctl and
# the reference agent of the release tree. `make
# package-ansible`, and so `make package`, writes vexo-agent-VERSION.tar.gz
# to $(BUILD)/package/packages.
.PHONY: ansible-collection test-ansible package-ansible

ANSIBLE_DEPS := ansible-core openssh-server openssh-client python3-pytest util-linux
TEST_LEGS += test-ansible
TEST_DEPS += $(ANSIBLE_DEPS)

ANSIBLE_VERSION := $(shell sed -n 's/^\#define VEXO_VERSION_\(MAJOR\|MINOR\|PATCH\) *\([0-9]*\).*/\2/p' \
                     include/vexo/Version.h 2>/dev/null | paste -sd.)
ANSIBLE_TREE := $(abspath $(BUILD))/ansible
ANSIBLE_SOURCE := $(ANSIBLE_TREE)/collection-source
ANSIBLE_COLLECTION := $(ANSIBLE_SOURCE)/ansible_collections/vexo/agent
ANSIBLE_ARCHIVE := vexo-agent-$(ANSIBLE_VERSION).tar.gz
# The sanity tests that set up a virtual environment with pip, which they
# download: they need the network (docs/ansible.md).
ANSIBLE_NETWORK_SANITY := ansible-doc import pep8 pylint runtime-metadata validate-modules yamllint
HOST_PYTHON := /usr/bin/python3

# The collection as it is shipped: its sources, with the library's version.
ansible-collection:
	scripts/install-deps.sh $(ANSIBLE_DEPS)
	rm -rf $(ANSIBLE_SOURCE)
	mkdir -p $(dir $(ANSIBLE_COLLECTION))
	cp -r integrations/ansible/ansible_collections/vexo/agent $(ANSIBLE_COLLECTION)
	sed -i 's/^version: .*/version: $(ANSIBLE_VERSION)/' $(ANSIBLE_COLLECTION)/galaxy.yml
	# ansible-test takes the files of the nearest git repository, which would be the
	# project's, where the build tree is ignored: the copy is one of its own.
	cd $(ANSIBLE_SOURCE) && git init -q && git add -A

package-ansible: ansible-collection
	mkdir -p $(BUILD)/package/packages
	ansible-galaxy collection build $(ANSIBLE_COLLECTION) --output-path $(BUILD)/package/packages --force

package: package-ansible

test-ansible: tools-build ansible-collection
	cd $(ANSIBLE_SOURCE) && $(HOST_PYTHON) -m pytest -q -p no:cacheprovider ansible_collections/vexo/agent/tests/unit
	cd $(ANSIBLE_COLLECTION) && ansible-test sanity --python \
	  $$($(HOST_PYTHON) -c 'import sys; print("%d.%d" % sys.version_info[:2])') \
	  $(foreach test,$(ANSIBLE_NETWORK_SANITY),--skip-test $(test))
	for module in settings info; do \
	  ANSIBLE_COLLECTIONS_PATH=$(ANSIBLE_SOURCE) ansible-doc vexo.agent.$$module > $(ANSIBLE_TREE)/$$module.txt && \
	  grep -q '^EXAMPLES:' $(ANSIBLE_TREE)/$$module.txt && grep -q '^RETURN VALUES:' $(ANSIBLE_TREE)/$$module.txt || \
	  { echo "ansible-doc vexo.agent.$$module: no EXAMPLES or RETURN VALUES"; exit 1; }; \
	done
	rm -rf $(ANSIBLE_TREE)/packages $(ANSIBLE_TREE)/installed
	ansible-galaxy collection build $(ANSIBLE_COLLECTION) --output-path $(ANSIBLE_TREE)/packages
	ansible-galaxy collection install $(ANSIBLE_TREE)/packages/$(ANSIBLE_ARCHIVE) -p $(ANSIBLE_TREE)/installed
	VEXOCTL=$(RELEASE_TREE)/tools/vexoctl/vexoctl VEXO_AGENT_SIM=$(RELEASE_TREE)/tools/agent_sim/vexo-agent-sim \
	  VEXO_BUILT_IN_PIPE_DIR=$(RELEASE_TREE)/pipe VEXO_COLLECTIONS=$(ANSIBLE_TREE)/installed \
	  VEXO_FLEET_WORK=$(ANSIBLE_TREE)/fleet PYTHONDONTWRITEBYTECODE=1 \
	  $(HOST_PYTHON) integrations/ansible/tests/test_fleet.py -v
