/*
 * Overrides a single style hint, the character that masks a password, and hands the other hints to
 * the base style.
 */
#pragma once

#include <QProxyStyle>

// Password boxes show "#" for each character.
class EstiloSenha : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* opcao, const QWidget* widget,
                  QStyleHintReturn* retorno) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, opcao, widget, retorno);
    }
};
