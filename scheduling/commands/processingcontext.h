// What the threads of a command run were working on when a command failed:
// the object of the main thread, the object of each worker thread, the
// worker that failed and how far the assignment got. The error report of an
// uncaught command exception shows it and then forgets it.
#pragma once

#include <cstdint>
#include <string>

class CZTObject;

// The object the calling thread processes now (the main thread's own slot,
// else the worker's entry).
void SetCurrentObjectForThread(CZTObject* object);
// The calling thread is the worker whose failure is being reported.
void RecordExceptionThread();
// How far the assignment logic got; 0 clears it.
void SetProcessingProgressID(int32_t progressID);
// The report text: the failing thread and the progress id when a worker
// failed, one line per worker object and one for the main thread's object.
std::wstring BuildExceptionReportText();
// Forgets everything recorded above.
void ClearProcessingContext();
// The identity a thread shows in the report: the 64-bit FNV-1a hash of the
// four bytes of its numeric identifier, low 32 bits.
int32_t ThreadReportIdentity(uint32_t numericThreadID);
