#pragma once
// One running program per user: a second start asks the first to come to the front and
// ends itself. The lock lives in the user's own runtime folder; a lock whose owner is gone
// (a crash, a lock written under another host name) is taken over.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <chrono>
#include <memory>

namespace orvo {

class EinzigeInstanz : public QObject {
    Q_OBJECT
  public:
    enum class Start {
        Erste,          // this is the first instance and listens for later starts
        Weitergegeben,  // the running one was asked to come forward and said so
        KeineAntwort,   // one runs but did not answer in time
    };

    // `antwortZeit`: how long a later start waits for the running one to answer.
    explicit EinzigeInstanz(const QString& name,
                            std::chrono::milliseconds antwortZeit = std::chrono::seconds(3),
                            QObject* parent = nullptr);
    ~EinzigeInstanz() override;

    Start ersteInstanz();
    // The process that holds the lock, after a start that found one running.
    qint64 laufenderProzess() const { return laufenderProzess_; }
    // The lock file and the socket the first instance listens on.
    QString sperrDatei() const;
    QString serverName() const;

  signals:
    void nachVorn();

  private:
    // Takes a lock whose owner cannot be reached from this host.
    bool fremdeSperreUebernehmen();
    bool antwortetLaufende() const;

    QString ordner_;
    QString name_;
    std::chrono::milliseconds antwortZeit_;
    std::unique_ptr<QLockFile> sperre_;
    QLocalServer server_;
    qint64 laufenderProzess_ = 0;
};

// Looks for a running instance; one that does not answer is reported, so that a start
// never ends without a word or a window.
EinzigeInstanz::Start InstanzPruefen(EinzigeInstanz& instanz);

}  // namespace orvo
