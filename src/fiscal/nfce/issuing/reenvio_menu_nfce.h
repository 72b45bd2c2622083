#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The NFC-e menu's resend, on demand, of a company's notes still offline ("NFCEOFFLINE") or
// pending ("Pendente Autorização") and of its sales that carry an NFC-e number without a `danfe`
// row. It never runs beside the background re-send: a pass already running is waited for, and
// none starts until the resend ends (`BloqueioReenvioNFCe`). Each note goes through `GerarNFCe`
// (a pending note asked about first and sent again as stored; an offline one sent as signed; one
// never recorded built, signed and sent); a movement that already has an authorised row keeps
// only that one and is not sent again.

struct PedidoReenvioMenuNFCe
{
    QString Empresa;
    QString Inicio, Fim; // the period ("dd/mm/yyyy hh:mm"); both blank: every note
    bool Todas = false;  // "Enviar todas"
    // The stop button, asked after each document; the gauge.
    std::function<bool()> Continuar;
    std::function<void(int feitos, int total)> Progresso;
};

struct ResultadoReenvioMenuNFCe
{
    bool Recusado = false; // the period was refused or the user said no
    bool SefazForaDoAr = false;
    bool Interrompido = false;
    int Encontrados = 0; // documents of the three passes
    QStringList Erros;   // "empresa[..] documento[..] " + error
};

ResultadoReenvioMenuNFCe ReenviarNFCeMenu(const PedidoReenvioMenuNFCe& pedido);

// While one lives, the background re-send starts no pass.
class BloqueioReenvioNFCe
{
public:
    BloqueioReenvioNFCe();
    ~BloqueioReenvioNFCe();
    BloqueioReenvioNFCe(const BloqueioReenvioNFCe&) = delete;
    BloqueioReenvioNFCe& operator=(const BloqueioReenvioNFCe&) = delete;
};
// True while a resend of the menu holds the background back.
bool ReenvioNFCeBloqueado();
