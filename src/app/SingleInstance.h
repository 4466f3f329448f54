#pragma once
// One running program per user: a second start asks the first to come to the front and
// ends itself. A lock left behind by a crash does not keep the program from starting.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

namespace orvo {

class EinzigeInstanz : public QObject {
    Q_OBJECT
  public:
    explicit EinzigeInstanz(const QString& name, QObject* parent = nullptr);
    ~EinzigeInstanz() override;

    // True for the first instance, which then listens for later starts; a later start
    // tells the first to come forward and gets false.
    bool ersteInstanz();

  signals:
    void nachVorn();

  private:
    QString name_;
    std::unique_ptr<QLockFile> sperre_;
    QLocalServer server_;
};

}  // namespace orvo
