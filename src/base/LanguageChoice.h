#pragma once
// Which language a run uses, and the choice made in the language dialog.
namespace orvo {

// Takes the stored language into SprachBasis (English for any unknown text); true when
// none was ever chosen, so start-up must ask.
bool SpracheLesen();

// The language dialog's button i (0 German, 1 English, 2 Czech). Stores a changed choice
// (or any choice at first start); outside start-up it says that the change takes effect at
// the next start and keeps the running language. Clears ErstStart.
void SpracheWaehlen(int i);

}  // namespace orvo
