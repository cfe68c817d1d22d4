#pragma once

// Connects the progress managers to the save store: their start-up steps, the analytics funnel and what
// the progress hub tells them for every chapter key. Called once per engine run.
void ConnectStoryHooks();

// The clue and achievement managers as the game's ports (GameServices); part of ConnectStoryHooks.
void InstallStoryPorts();
