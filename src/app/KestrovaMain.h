#pragma once

// Runs the program: start-up, the event loop, shut-down.
int KestrovaMain(int argc, char** argv);
