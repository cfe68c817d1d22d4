#pragma once

// Fills the dialogue and negotiation ports of GameServices with the real windows.
void InstallDialoguePorts();
// Once per process: every engine start installs them.
void ConnectDialoguePorts();
