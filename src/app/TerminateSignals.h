// SIGTERM, SIGINT and SIGHUP end the program the normal way: a long operation
// that runs is aborted as its abort button would, then the event loop ends,
// so the document removes its working folder.
#pragma once

class QObject;

// Installs the handlers; the watcher lives as long as owner.
void InstallTerminateSignalHandlers(QObject* owner);
// Gives the three signals their default actions back.
void RemoveTerminateSignalHandlers();
