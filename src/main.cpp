/*
 * Program entry point: it passes the arguments to KestrovaMain and returns its result.
 */
#include "app/KestrovaMain.h"

int main(int argc, char** argv) { return KestrovaMain(argc, argv); }
