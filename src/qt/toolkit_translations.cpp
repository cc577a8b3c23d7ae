/*
 * Loads the toolkit's qtbase translation for a locale from the installed translations folder and
 * installs it for the application.
 */
#include "qt/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace vt {

std::unique_ptr<QTranslator> InstallToolkitTranslations(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>();
  // A failed load or install gives null, and the toolkit's texts stay untranslated.
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get()))
    return nullptr;
  return translator;
}

}  // namespace vt
