#pragma once

#include <QProxyStyle>

// The palette's option buttons are narrower than most styles' radio
// indicator: this style draws the indicator small enough to show its whole
// circle inside them.
class OptionButtonStyle : public QProxyStyle {
public:
    // `widest` in logical pixels; the indicator is kept a pixel narrower.
    explicit OptionButtonStyle(int widest);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    int m_widest;
};
