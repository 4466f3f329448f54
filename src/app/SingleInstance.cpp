#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>

#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"

namespace orvo {
namespace {

constexpr char anfrage[] = "raise\n";
constexpr char antwort[] = "ok\n";

// The user's own runtime folder: not the shared temporary folder, where anybody could
// take the name first.
QString laufzeitOrdner() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return ordner.isEmpty() ? QDir::tempPath() : ordner;
}

}  // namespace

EinzigeInstanz::EinzigeInstanz(const QString& name, std::chrono::milliseconds antwortZeit,
                               QObject* parent)
    : QObject(parent),
      ordner_(laufzeitOrdner()),
      name_(name),
      antwortZeit_(antwortZeit),
      sperre_(std::make_unique<QLockFile>(sperrDatei())) {
    // Only a dead owner makes the lock stale, however long the first instance runs.
    sperre_->setStaleLockTime(0);
}

EinzigeInstanz::~EinzigeInstanz() = default;

QString EinzigeInstanz::sperrDatei() const {
    return QDir(ordner_).filePath(name_ + QStringLiteral(".lock"));
}

QString EinzigeInstanz::serverName() const {
    return QDir(ordner_).filePath(name_);
}

bool EinzigeInstanz::fremdeSperreUebernehmen() {
    qint64 pid = 0;
    QString host, programm;
    if (!sperre_->getLockInfo(&pid, &host, &programm)) return sperre_->tryLock(0);  // gone
    laufenderProzess_ = pid;
    // QLockFile checks the owner only on its own host; a lock of another host name is
    // left over (the runtime folder is this machine's), as is one of no process.
    if (host.isEmpty() || host == QSysInfo::machineHostName()) return false;
    return sperre_->removeStaleLockFile() && sperre_->tryLock(0);
}

bool EinzigeInstanz::antwortetLaufende() const {
    const QDeadlineTimer frist(antwortZeit_);
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(static_cast<int>(frist.remainingTime()))) return false;
    socket.write(anfrage);
    QByteArray gelesen;
    while (!gelesen.endsWith('\n') && !frist.hasExpired() &&
           socket.waitForReadyRead(static_cast<int>(frist.remainingTime())))
        gelesen += socket.readAll();
    return gelesen == antwort;
}

EinzigeInstanz::Start EinzigeInstanz::ersteInstanz() {
    if (!sperre_->tryLock(0) && !fremdeSperreUebernehmen())
        return antwortetLaufende() ? Start::Weitergegeben : Start::KeineAntwort;
    laufenderProzess_ = 0;
    QLocalServer::removeServer(serverName());  // a socket left by a crash
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) return;
                socket->readAll();
                socket->write(antwort);
                emit nachVorn();
            });
        }
    });
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(serverName());
    return Start::Erste;
}

EinzigeInstanz::Start InstanzPruefen(EinzigeInstanz& instanz) {
    const EinzigeInstanz::Start start = instanz.ersteInstanz();
    if (start == EinzigeInstanz::Start::KeineAntwort) {
        SpracheAnwenden(SprachBasisVonKuerzel(Einstellungen::Sprache()));
        Meldung(EigenerTextVon(EigenerText::InstanzStumm)
                    .arg(ProduktName())
                    .arg(instanz.laufenderProzess()),
                MessageIcon::Warning, ProduktName());
    }
    return start;
}

}  // namespace orvo
