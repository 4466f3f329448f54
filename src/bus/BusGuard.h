#pragma once
// Marks a transfer on the bus. Modal loops and event processing inside a transfer let the
// 800 ms timer fire; the poll skips while any transfer is running. The poll's work on the
// bus thread looks at it too, before each window's requests.
#include <atomic>

namespace orvo {

class BusTransfer {
  public:
    BusTransfer() { ++tiefe(); }
    ~BusTransfer() { --tiefe(); }
    BusTransfer(const BusTransfer&) = delete;
    BusTransfer& operator=(const BusTransfer&) = delete;

    static bool laeuft() { return tiefe() > 0; }

  private:
    static std::atomic<int>& tiefe() {
        static std::atomic<int> n = 0;
        return n;
    }
};

}  // namespace orvo
