#pragma once
// State the windows of the program share.
namespace orvo {

inline int ComPort = 0;                   // the configured COM port, 0 = none
inline bool SchnittstelleBelegt = false;  // the port is open for instrument windows
inline bool OeffnenAktiv = false;         // the open dialog is loaded; the poll pauses
inline bool FensterLaedt = false;         // an instrument window is loading; the poll pauses
inline bool UebersichtOffen = false;      // the bus overview is open and keeps the port

}  // namespace orvo
