#pragma once

#include <QObject>

class EditorDocument;
class QButtonGroup;
class TilePalette;

// The palette on the editor window: each kind's picture with its option
// button beside it, one exclusive group that selects the document's kind
// and follows it. Clicking a picture does nothing.
class PaletteView : public QObject {
    Q_OBJECT

public:
    PaletteView(EditorDocument &document, const TilePalette &palette, QWidget *canvas);

private:
    QButtonGroup *m_buttons = nullptr;
};
