# Precompiled headers: the Qt and standard headers most files include, parsed once per
# target instead of once per file. Off with -DORVO_PCH=OFF (e.g. to check that every file
# includes what it uses).
#
# Off by default when ccache compiles: the header a build precompiles differs from that of
# any other build folder, so ccache would find nothing for the files that include it, and a
# fresh clone would compile everything again instead of taking it from the cache.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(orvo_pch_vorgabe OFF)
else()
  set(orvo_pch_vorgabe ON)
endif()
option(ORVO_PCH "Precompile the Qt and standard headers the targets share" ${orvo_pch_vorgabe})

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
