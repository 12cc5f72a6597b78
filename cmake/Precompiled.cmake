# Precompiled Qt headers. Parsing Qt's headers is most of the work of
# compiling a file here; each family of targets parses them once. Targets
# that reuse another's headers (REUSE_FROM) must be compiled with the same
# options, which holds within one build folder: every target gets -fPIC
# from Qt and the same optimisation, debug and sanitizer options.
option(TAV_PRECOMPILED_HEADERS "Precompile the Qt headers" ON)

set(TAV_PCH_CORE
    <QByteArray> <QColor> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QSaveFile> <QSet> <QString> <QStringList> <QTextStream> <QTimer> <QVariant>
    <QAbstractTableModel> <QFont> <QImage>
    <algorithm> <functional> <memory> <optional> <string> <string_view> <vector>)
set(TAV_PCH_WIDGETS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QHeaderView>
    <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMenuBar> <QPainter> <QPushButton> <QTableView>
    <QVBoxLayout> <QWidget>)
set(TAV_PCH_TEST <QSignalSpy> <QTemporaryDir> <QTest>)

# tav_precompile(target core|widgets [test]): the target's own precompiled headers.
function(tav_precompile target family)
  if(NOT TAV_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers ${TAV_PCH_CORE})
  if(family STREQUAL "widgets")
    list(APPEND headers ${TAV_PCH_WIDGETS})
  endif()
  if("test" IN_LIST ARGN)
    list(APPEND headers ${TAV_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# tav_reuse_precompiled(target owner): the owner's precompiled headers.
function(tav_reuse_precompiled target owner)
  if(TAV_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
