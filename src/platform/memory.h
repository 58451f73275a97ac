#pragma once

namespace platform {

// Call before any thread starts. With a heap to each thread, much of what short-lived threads used is never returned.
void UseOneHeap();

// Gives the system back what the heap has freed. After large, short-lived blocks it would otherwise keep their room.
void ReturnFreedMemory();

}  // namespace platform
