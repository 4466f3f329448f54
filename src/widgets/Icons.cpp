#include "widgets/Icons.h"

#include <QCoreApplication>
#include <QHash>

namespace orvo {
namespace {

QHash<QString, QIcon>* gelesen = nullptr;

// Icons hold pixmaps, which must go before the application does.
void vergessen() {
    delete gelesen;
    gelesen = nullptr;
}

}  // namespace

QIcon Symbol(const QString& pfad) {
    if (!gelesen) {
        gelesen = new QHash<QString, QIcon>;
        qAddPostRoutine(vergessen);
    }
    auto it = gelesen->find(pfad);
    if (it == gelesen->end()) it = gelesen->insert(pfad, QIcon(pfad));
    return *it;
}

}  // namespace orvo
