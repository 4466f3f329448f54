#pragma once
// One installed instance of a service interface (bus, clock, messages, ...). The program
// installs the real implementation at start; tests install their doubles in the fixture.
#include <functional>
#include <memory>
#include <utility>

namespace orvo {

template <class Interface>
class ServiceSlot {
  public:
    using Factory = std::function<std::unique_ptr<Interface>()>;
    explicit ServiceSlot(Factory makeDefault) : makeDefault_(std::move(makeDefault)) {}

    Interface& get() {
        if (!instance_) instance_ = makeDefault_();
        return *instance_;
    }

    // Installs a new instance and hands back the previous one.
    std::unique_ptr<Interface> install(std::unique_ptr<Interface> next) {
        std::swap(instance_, next);
        return next;
    }

  private:
    Factory makeDefault_;
    std::unique_ptr<Interface> instance_;
};

}  // namespace orvo
