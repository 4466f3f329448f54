# Precompiled headers: the Qt and standard headers most files include, parsed once per
# target instead of once per file. Off with -DORVO_PCH=OFF (e.g. to check that every file
# includes what it uses).
option(ORVO_PCH "Precompile the Qt and standard headers the targets share" ON)

set(ORVO_PCH_CORE
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QLocale> <QObject> <QRegularExpression> <QString>
  <QStringList> <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <vector>)
set(ORVO_PCH_GUI ${ORVO_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
  <QHeaderView> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QPushButton> <QTableWidget>
  <QVBoxLayout> <QWidget>)

# `kind` is CORE or GUI: which list the target's files share.
function(orvo_pch target kind)
  if(ORVO_PCH)
    target_precompile_headers(${target} PRIVATE ${ORVO_PCH_${kind}})
  endif()
endfunction()

# A test program takes the precompiled headers of the test kind's shared target instead of
# making its own.
function(orvo_pch_reuse target from)
  if(ORVO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
