#include "config_interface/catalogue.h"
#include "tests/support/fake_agent.h"

namespace vexo_test {

Reply default_reply(const Bytes& request) {
    const auto item = static_cast<int32_t>(read_le32(request, 0));
    const uint32_t direction = read_le32(request, 4);
    size_t size = 0;
    if (direction == 0 && item >= 0 &&
        item < static_cast<int32_t>(Vexo::detail::kCatalogue.size())) {
        size = static_cast<size_t>(Vexo::detail::kCatalogue[item].get_response);
    }
    return Reply::ok(item, Bytes(size, 0));
}

}  // namespace vexo_test
