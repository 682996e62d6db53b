// wildkin: the game. Opens a window when it can, or runs headless (--headless).
#include "app_main.h"

int main(int argc, char** argv) { return wk::app::AppMain(argc, argv); }
