#pragma once

#include "production/producao_db.h"

#include <QString>
#include <functional>

// The rules applied while an order, its items, raw materials and process steps are typed. Each
// refusal shows the system's message (the user's name in front where it says so) and ends the
// running handler through the silent abort; nothing is written before a refusal.

[[noreturn]] void RecusarProducao(const QString& texto, const QString& tipo = QStringLiteral("OK"),
                                  const QString& titulo = QStringLiteral("Atenção"));

// Typed text of the upper-case fields: trimmed, in capitals, without the characters that would
// break the system's SQL (apostrophe, percent sign, semicolon, double quote, backslash, backquote).
QString TextoCampoProducao(const QString& texto);
// Date boxes: a valid date, or a blank after "Data Invalida !!!".
QDate DataDigitada(const QString& texto);
// Conclusion date-times: blank unless the first two characters are a non-zero number, then a
// valid "dd/MM/yy hh:mm" or "dd/MM/yyyy hh:mm[:ss]" (a blank after "Data Invalida !!!").
QDateTime DataHoraConclusaoDigitada(const QString& texto);
// Delivery, raw-material conclusion, process forecast and end: a blank after "Data hora invalida !!!".
QDateTime DataHoraDigitada(const QString& texto);

// --- Header -----------------------------------------------------------------------------------

// The values of a new header.
CamposProducao NovaOrdem(VisaoProducao visao, const ConfiguracaoProducao& config, const QString& empresa);
// Refuses editing a header (cancelled, earlier date without the right, no right for the view).
void VerificarEdicaoOrdem(VisaoProducao visao, const LinhaSql& ordem);
// Refuses moving an order that already has items to another company.
void VerificarTrocaEmpresa(const TProducaoDb& db, const LinhaSql& ordem, const QString& novaEmpresa);
// A new issue date goes to the items and raw materials of the order, in one unit of work.
void PropagarDataEmissao(const TProducaoDb& db, const QString& empresa, const QString& numero,
                         const QDate& data);
// The commission percent of an employee (blank text when none).
QString ComissaoFuncionario(const TProducaoDb& db, const QString& nome);
// May the situation be set (non-blank) or cleared; logs the change. False: the message was shown
// and the order's pending changes are to be cancelled.
bool AceitarSituacao(const QString& numero, const QString& situacao, bool inserindo);
void RegistrarTrocaResponsavel(const QString& numero, const QString& antes, const QString& depois);
// A new invoice number goes to the order's financial entries.
void PropagarNotaFiscal(const TProducaoDb& db, const QString& empresa, const QString& numero,
                        const QString& nf);

// --- Items ------------------------------------------------------------------------------------

// The item number after `maior`, the greatest item of the order ("" for none).
QString ProximoItemDepois(const QString& maior);
// The next item number of the order: its greatest item compared as a number, so that after 99
// comes 100 and after 100 comes 101.
QString ProximoItem(const TProducaoDb& db, const QString& empresa, const QString& numero);
CamposProducao NovoItem(const TProducaoDb& db, VisaoProducao visao, const LinhaSql& ordem,
                        const OpcoesProducao& opcoes);
void VerificarEdicaoItem(VisaoProducao visao, const LinhaSql& ordem, const LinhaSql& item);
// The product an item's code, factory code or description names, within the item's company;
// refused when none. The code is cleaned as typed text is.
LinhaSql ProdutoDoItemPorCodigo(const TProducaoDb& db, const QString& empresa, const QString& codigo);
LinhaSql ProdutoDoItemPorFabrica(const TProducaoDb& db, const QString& empresa, const QString& fabrica);
LinhaSql ProdutoDoItemPorDescricao(const TProducaoDb& db, const QString& empresa, const QString& descricao);
// Quantity and price of an order that became a sale or is concluded are refused.
enum class ValorItem { Quantidade, Preco };
void VerificarValorItem(const LinhaSql& ordem, ValorItem valor);
// The commission of an item's salesperson: the product's fixed value times the quantity, else the
// product's percent, else the salesperson's; refused when the salesperson is not registered.
struct ComissaoItem
{
    double percentual = 0;
    double valor = 0;
    bool porValor = false;
};
ComissaoItem ComissaoDoItem(const TProducaoDb& db, const QString& empresa, const QString& vendedor,
                            const QString& codigo, double qtde);
void VerificarItemPreenchido(const QString& item);

// --- Raw materials ----------------------------------------------------------------------------

CamposProducao NovaMateriaPrima(const LinhaSql& ordem, const LinhaSql& item);
void VerificarEdicaoMateriaPrima(VisaoProducao visao, const LinhaSql& ordem, const LinhaSql& materia);
// The product a typed raw-material code names in `empresa`: a raw material or a service (or a
// product with "opmatprimapermiteproduto"); refused otherwise.
LinhaSql ProdutoMateriaPrima(const TProducaoDb& db, const QString& empresa, const QString& codigo,
                             const OpcoesProducao& opcoes);

// What the raw-material post checks, with the row as typed.
struct MateriaPrimaDigitada
{
    bool nova = true;
    QString empresa, empresaBaixa, codigo, descricao, vendedor;
    QString codigoGuardado, descricaoGuardada; // as the row was when editing began
    double qtde = 0;
    bool empresaBaixaVisivel = true;
    // The item it belongs to.
    QString codigoItem;
    double qtdeItem = 0;
};
// Which check refused a raw material's post, where the screen moves its cursor for it; a refusal
// that drops the row's changes (no right to change it, its code changed) is Cancelada.
enum class RecusaMateriaPrima { Outra, Quantidade, Kit, Cancelada };
// Runs the post's checks in their order; a kit quantity that differs asks, and any answer but
// "SIM" refuses the post as RecusaMateriaPrima::Kit (the caller then zeroes the quantity).
void VerificarMateriaPrimaAntesGravar(const TProducaoDb& db, VisaoProducao visao,
                                      const OpcoesProducao& opcoes, const MateriaPrimaDigitada& m,
                                      RecusaMateriaPrima* recusa = nullptr);

// --- Process steps ----------------------------------------------------------------------------

CamposProducao NovoProcesso(const LinhaSql& item);
void VerificarEdicaoProcesso(VisaoProducao visao, const LinhaSql& ordem);
// The cost of a step: the activity's cost times the quantity; a blank activity is refused.
double CustoProcesso(const TProducaoDb& db, const QString& idAtividade, double qtde);
struct NomesProcesso
{
    QString atividade, maquina, operador;
};
NomesProcesso NomesDoProcesso(const TProducaoDb& db, const LinhaSql& processo);
// Typing a step's start needs "ProcessosAlterarDataComeco".
bool PodeAlterarInicioProcesso();
