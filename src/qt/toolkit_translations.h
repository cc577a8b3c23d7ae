#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace vt {

// The toolkit's own texts (the message box's button, the edit boxes' context menus) in the
// language of the locale, installed for the whole program while the result lives; nothing
// when the system has no translation for that language.
std::unique_ptr<QTranslator> InstallToolkitTranslations(const QLocale& locale);

}  // namespace vt
