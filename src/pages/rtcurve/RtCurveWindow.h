#pragma once
// What the resistance-curve page needs of the instrument window it sits in; the window
// implements it, so the page knows nothing else of the window.
namespace orvo {
class RtKurvenFenster {
  public:
    // Set while the page has the instrument measure a resistance for an adjustment.
    virtual bool& RtMessungAktiv() = 0;
    // The editor holds `anzahl` points now; the window's menus follow on CheckMenues.
    virtual void RtPunktzahlSetzen(int anzahl) = 0;
    virtual void CheckMenues() = 0;
    // True when an offset or scale correction is still active (told): the curve stops then.
    virtual bool CheckKorr() = 0;

  protected:
    ~RtKurvenFenster() = default;
};
}  // namespace orvo
