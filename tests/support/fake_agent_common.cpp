#include "config_interface/catalogue.h"
#include "platform/endpoint.h"
#include "tests/support/fake_agent.h"

namespace vexo_test {

// Direction 0 with an item inside the catalogue gets that item's get_response count of zero bytes;
// otherwise the payload is empty.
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

Reply ReplyScript::answer(const Bytes& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> hold(lock_);
        requests_.push_back(request);
        if (!scripted_.empty()) {
            Reply reply = std::move(scripted_.front());
            scripted_.pop_front();
            return reply;
        }
        handler = handler_;
    }
    // Outside the lock: a handler that holds its answer keeps no other
    // connection waiting.
    return handler(request);
}

void ReplyScript::add(std::vector<Reply> replies) {
    std::lock_guard<std::mutex> hold(lock_);
    for (Reply& reply : replies) scripted_.push_back(std::move(reply));
}

void ReplyScript::set_handler(Handler handler) {
    std::lock_guard<std::mutex> hold(lock_);
    handler_ = std::move(handler);
}

std::vector<Bytes> ReplyScript::requests() const {
    std::lock_guard<std::mutex> hold(lock_);
    return requests_;
}

void FakeAgent::script(std::vector<Reply> replies) {
    replies_.add(std::move(replies));
}
void FakeAgent::on_request(Handler handler) {
    replies_.set_handler(std::move(handler));
}
std::vector<Bytes> FakeAgent::requests() const {
    return replies_.requests();
}
std::string FakeAgent::pipe_name() {
    return Vexo::detail::kConfigPipePath;
}

}  // namespace vexo_test
