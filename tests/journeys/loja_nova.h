#pragma once

#include "jornada.h"
#include "shell/activation_fixture.h"
#include "support/autoridade_nfe.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class TMenuPrincipal;

// A shop's installation as its first start leaves it, driven through the program's windows: a new
// installation folder (its databases on the test server, as "this machine alone" reaches its
// own), the set-up dialog, the structuring, the first login "Primeira Senha", the company with the
// test's A1 certificate and its NFC-e settings, and a cashier. Each journey starts here and goes
// on with its own steps.
class TCadastroCliente;

class LojaNovaTest : public InstalacaoTeste
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The steps of a new shop (journey 1), in `j`: the first start (where the data lives and the
    // structuring, up to the login "Primeira Senha"), then the rest.
    void abrirLojaNova(Jornada& j);
    void primeiroInicio(Jornada& j);
    void continuarLojaNova(Jornada& j);
    // The program ends as a stopped process does, and the next start may begin: only its files
    // and databases stay.
    void fecharPrograma();

    // The main window's login: the nickname and the password typed, each ended by Enter.
    void entrar(const QString& apelido, const QString& senha);
    // The user leaves (the main window's close logs off and shows the login again).
    void sair();
    // Opens an area of the main menu and presses the button of that name in its frame; the
    // window of class `classe` it opened (a top-level window), or null.
    QWidget* abrirPeloMenu(const QString& area, const QString& botao, const char* classe);
    // The customer registry opened from the menu with a new customer typed as a clerk types her
    // (MARIA DA SILVA, her CPF, her street in `cidade` with its `cep`), not yet saved; or null.
    TCadastroCliente* digitarClienteMaria(const char* cidade, const char* cep);

    // The first field of the first row of a query on the shop's database, empty when none: what
    // a step wrote, looked at.
    QString value(const QString& sql);

    // The shown top-level window of that class, or null.
    QWidget* janelaAberta(const char* classe) const;

    // What a journey's screens show at a given moment: the messages shown since `desde`.
    QStringList mensagensDesde(int desde);

    // The shop's names as journey 1 types them.
    static constexpr const char* Supervisor = "DONA";
    static constexpr const char* SenhaSupervisor = "farma2026";
    static constexpr const char* Caixa = "CAIO";
    static constexpr const char* SenhaCaixa = "caixa123";
    static constexpr const char* Cnpj = "11.222.333/0001-81";
    static constexpr const char* Csc = "0123456789ABCDEF0123456789ABCDEF";
    // The company the set-up made, as the registry shows it.
    QString empresa;
    // The tax authority's stand-in the shop's NFC-e settings point at.
    std::unique_ptr<AutoridadeNFe> autoridade;

    TMenuPrincipal* janela() const;

private:
    QList<QPointer<QWidget>> janelasAntes_;
};
