#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The save checks of a product row, in the order the registry runs them: the first refusal ends
// the save. The row is a map of column (lower case) to its text as the screen holds it; a few
// checks fill values in (a blank `ativo` becomes "S", a blank `saldo` 0, a zero cost the
// purchase price, the moment of the change), so the caller writes the map it passed.

using RegistroProduto = QMap<QString, QString>;

// Where a refusal sends the user: a list column of the registry, or a tab and its control.
struct RecusaProduto
{
    QString mensagem{};
    QString coluna{};       // list column (`DbgEstoque`) that takes the focus, or empty
    QString aba{};          // tab to show first (`PgComplemento`, `PgFiscal`, ...), or empty
    QString controle{};     // control of that tab that takes the focus
    QString tipo = "OK";    // kind of the message box
    bool registrar = false; // also written to the activity log
};

// What the checks need of the registry and the settings.
struct ContextoGravacaoProduto
{
    bool inserindo = false;
    QStringList empresas;            // the registry's company list (CbEmpresaEstoque)
    bool empresaBaixaVisivel = true; // the `empresabaixa` box is shown (on the fast-food tab)
    bool abaTarvelVisivel = false;   // the fast-food tab is shown
    QString nomeModulo;              // TVariaveis.NomeModulo
    int larguraPadraoCodigo = 0;     // standard code width of the company; 0 when unknown
    QString dataHoraServidor;        // "dd/mm/yyyy hh:mm:ss", the moment written on save
    // Captions of the four prices; blank ones fall back to the currency symbol and the word.
    QString nomePrecoVenda, nomePrecoPromocao, nomePrecoRevenda, nomePrecoPromocaoRevenda;
    // On/off settings read when the registry opens.
    bool ncmObrigatorio = false;          // estoquencmobrigatorio
    bool cstObrigatorio = false;          // cadestoquecstobrigatorio
    bool cstPisCofinsObrigatorio = false; // cadestoquecstpiscofinsipiobrigatorio
    bool cfopSaidaObrigatorio = false;    // estoquecfopsaidaobrigatorio
    bool cfopEntradaObrigatorio = false;  // estoquecfopentradaobrigatorio
    bool grupoObrigatorio = false;        // EstoqueGrupoObrigatorio
    bool subGrupoObrigatorio = false;     // EstoqueSubGrupoObrigatorio
};

// Runs the save checks over the row on the shared database. Questions are asked through the
// message box (CEST proposal, code width); refusals are returned, not shown.
std::optional<RecusaProduto> ValidarGravacaoProduto(RegistroProduto& produto,
                                                    const ContextoGravacaoProduto& contexto);
// The code of the row is neither the code of another row of its company nor similar to one
// ("12" beside "0012"). The save runs it again under the code's lock (AssuntoTravaCodigoProduto)
// right before the write, since another workstation may have saved the code after the first check.
std::optional<RecusaProduto> ConferirCodigoLivre(const RegistroProduto& produto);
// Shows a refusal as the registry does (red, the activity log when asked).
void MostrarRecusaProduto(const RecusaProduto& recusa);

// Who may start what on the registry is asked by the registry screen with the keys of the
// user's rights list (EstIncluirEstoque, EstAlterarEstoque, EstExcluirEstoque).
// Without EstAlterarEstoque only the prices, the resale margin and (with estalterarminimo)
// the minimum stock may still be typed; every other column refuses.
bool CampoLiberadoSemAlterarEstoque(const QString& coluna);

// Typing rules of single fields. Each returns the refusal, or nothing when the text is kept.
// A code typed into a row: never blank, never the code of another row of the company.
std::optional<RecusaProduto> ConferirCodigoDigitado(const QString& codigo, const QString& empresa,
                                                    const QString& recno, bool inserindo);
// A supplier code typed into a row: blank, or unused by other rows of the company.
std::optional<RecusaProduto> ConferirCodigoFornecedorDigitado(const QString& codigoFornecedor,
                                                              const QString& empresa, const QString& recno,
                                                              bool inserindo);
// The short description: a blank typed over a filled one is ignored; with the setting
// `estoquealterardetalhada` the long one follows; an empty long one always does.
void DigitarDescricao(RegistroProduto& produto, const QString& texto, bool alterarDetalhada);

// The delete of a product row: asks before deleting one that documents use, refuses one that
// references point at, then deletes it. True when the row was deleted.
bool ExcluirProduto(const QString& empresa, const QString& codigo, const QString& recno);

// Field rules that refuse a value whoever sets it.
// The CFOP of outgoing documents must be a registered nature of operation.
std::optional<RecusaProduto> ConferirNatureza(const QString& natureza);
// An alternative network printer means nothing on a single-machine installation.
std::optional<RecusaProduto> ConferirImpressoraRede(const QString& impressora, const QString& modoRede);
// The balance and the "before" prices are never typed in the registry.
RecusaProduto RecusaSaldoDigitado();
RecusaProduto RecusaCampoCinza();
// A code typed while the code is automatic and locked: the value stays, the user is told why.
RecusaProduto RecusaCodigoAutomatico();
// A field the user may not change without the right to edit products.
RecusaProduto RecusaAlteracaoNegada();
// The start or end of the promotional price's period typed as "dd/mm/yyyy hh:mm": the server's
// form "yyyy-MM-dd hh:mm:ss" in `valor`, or empty for a blank box (the period is cleared), or the
// refusal of a text that is no date and time (the field is cleared).
std::optional<RecusaProduto> LerPeriodoPromocao(const QString& texto, QString& valor);
