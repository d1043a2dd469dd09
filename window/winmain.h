#pragma once

// The program's entry function, called once the runtime is up. Its parameters are the
// instance, the previous instance, the command line and how to show the window; none is used.
int WinMain(void* hInstance, void* hPrevInstance, const char* lpCmdLine, int nCmdShow);
