#pragma once

#include "platform/widgets/frame_transparent.h"

#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QMenu;
class TImageGen;
class TMenuPrincipal;

// The strip of twelve picture buttons along the bottom of the main window: support phones,
// time clock, messenger, phone agenda, video lessons, organizer, visit agenda, authorship,
// help, system information, calculator and change of user.
class TFrameSubMenu : public TFrameTransparent
{
    Q_OBJECT
public:
    explicit TFrameSubMenu(TMenuPrincipal* principal);

    // Background, glyphs, rights and place; shows the strip.
    void MontaMenu();

    void ImMenuTelefoneClick();
    void ImMenuPontoClick();
    void ImMenuTropperClick();
    void ImMenuAgendaTelefoneClick();
    void ImMenuVideoAulaClick();
    void ImMenuParlenkClick();
    void ImMenuAgendaVisitaClick();
    void ImMenuDireitoAutoralClick();
    void ImMenuHelpClick();
    void ImMenuInfoClick();
    void ImMenuCalculadoraClick();
    // "Trocar de Usuário": the log-off follows on the main window's timer, after this click.
    void ImMenuSaidaClick();

    QFrame* Pn1;
    QLabel* ImBase;
    TImageGen* ImMenuTelefone;
    TImageGen* ImMenuPonto;
    TImageGen* ImMenuTropper;
    TImageGen* ImMenuAgendaTelefone;
    TImageGen* ImMenuVideoAula;
    TImageGen* ImMenuParlenk;
    TImageGen* ImMenuAgendaVisita;
    TImageGen* ImMenuDireitoAutoral;
    TImageGen* ImMenuHelp;
    TImageGen* ImMenuInfo;
    TImageGen* ImMenuCalculadora;
    TImageGen* ImMenuSaida;
    QList<TImageGen*> Botoes;
    QMenu* PmParlenk;

    // The strip's background picture name chosen by MontaMenu ("BaseAmarelo1", ...).
    QString NomeBase;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AplicarBase(const QString& nome);
    TMenuPrincipal* principal_;
};
