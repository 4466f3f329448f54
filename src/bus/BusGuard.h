#pragma once
// Marks a transfer on the bus. Modal loops and event processing inside a transfer let the
// 800 ms timer fire; the poll skips while any transfer is running.
namespace orvo {

class BusTransfer {
  public:
    BusTransfer() { ++tiefe(); }
    ~BusTransfer() { --tiefe(); }
    BusTransfer(const BusTransfer&) = delete;
    BusTransfer& operator=(const BusTransfer&) = delete;

    static bool laeuft() { return tiefe() > 0; }

  private:
    static int& tiefe() {
        static int n = 0;
        return n;
    }
};

}  // namespace orvo
