#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>

namespace orvo {

EinzigeInstanz::EinzigeInstanz(const QString& name, QObject* parent)
    : QObject(parent),
      name_(name),
      sperre_(std::make_unique<QLockFile>(
          QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")))) {
    // Only a dead owner makes the lock stale, however long the first instance runs.
    sperre_->setStaleLockTime(0);
}

EinzigeInstanz::~EinzigeInstanz() = default;

bool EinzigeInstanz::ersteInstanz() {
    if (!sperre_->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    QLocalServer::removeServer(name_);  // a socket left by a crash
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit nachVorn();
        }
    });
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
    return true;
}

}  // namespace orvo
