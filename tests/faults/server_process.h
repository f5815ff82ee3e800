#pragma once
// Starting and ending the servers the fault tests run for themselves.
#include <QProcess>
#include <QStringList>
#include <filesystem>

namespace kalvera::test {

// Starts program in process and waits until it has made its socket; a server
// that does not start or makes no socket is a test failure.
void StartServer(QProcess& process, const QString& program, const QStringList& arguments,
                 const std::filesystem::path& socket);
// Ends the server at once (SIGKILL): it says nothing more to its clients.
void KillServer(QProcess& process);

}  // namespace kalvera::test
