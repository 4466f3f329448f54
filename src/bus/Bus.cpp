/*
 * Holds the run's bus in a service slot that creates the demo simulator on first access, unless
 * another bus was installed before.
 */
#include "bus/Bus.h"

#include "base/Service.h"
#include "bus/sim/Simulator.h"

namespace orvo {
namespace {
ServiceSlot<Bus>& slot() {
    static ServiceSlot<Bus> s([] { return sim::Simulator::demo(); });
    return s;
}
}  // namespace

Bus& bus() {
    return slot().get();
}

std::unique_ptr<Bus> installBus(std::unique_ptr<Bus> next) {
    return slot().install(std::move(next));
}

}  // namespace orvo
