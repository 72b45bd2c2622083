#pragma once

#include "core/business/dinheiro.h"
#include "registries/cadastro_regras.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Connection;
class Dataset;

// The staff registry's rules that need no window: the list's columns, the kind of person, the
// monthly labour cost, a new person's number, the checks before saving, the rename of a person
// across the business tables, the end of logins of people who may no longer log in, the
// deletion guard and the deletion, the filter and the labour-cost statements.

// The right that lets a user read and change a person's release formula (`algoritimo`): the
// formula answers the supervisor-release challenge, so whoever reads it can release.
inline const QString DireitoFormulaLiberacao = "VendedorAlterar";
// Adding a note to a person's observations, changing the person's photos and the companies the
// person may see: each its own right, apart from changing the record.
inline const QString DireitoObservacaoAlterar = "vendedorobservacaoalterar";
inline const QString DireitoFotoAlterar = "vendedorfotoalterar";
inline const QString DireitoEmpresaAlterar = "vendedorempresaalterar";

// The staff list's columns: every column but the four photos (read one record at a time) and,
// unless the user may see it, the release formula; plus the computed monthly cost `total`.
QString ColunasListaVendedor(bool comFormula);

// The monthly labour cost of a record: salary and the eleven costs as their boxes show them, a
// blank counting as 0, added exactly.
Dinheiro TotalMensalVendedor(Dataset& vendedor);
// The salary page's amounts (the twelve costs and the hourly value) shown and typed as
// "#,##0.00": "1.234,50"; a typed point is a thousands point, as the shown text has it.
void FormatarValoresSalario(Dataset& vendedor);

// The kinds of person the list tells apart, in the order they are decided.
enum class TipoPessoa { Virtual, Demitido, FuncionarioUsuario, Funcionario, Freelancer };
TipoPessoa TipoDaPessoa(const QString& nome, const QString& demissao, double salario, const QString& setor,
                        const QString& direitoSenha);
// The legend text of each kind, as the list's legend shows it.
QString LegendaTipoPessoa(TipoPessoa tipo);
// The hint the legend gives for the kinds that need one explained; empty for the others.
QString DicaTipoPessoa(TipoPessoa tipo);

// A new person's number, drawn on the server: one statement advances the staff counter past
// every person's and every reseller's number, so two workstations never get the same one and
// salespeople and resellers never share a number.
qint64 ProximoIdVendedor(Connection& conexao);

// A code as stored: blank, or the number with zeros to four digits ("7" -> "0007").
QString CodigoVendedor(const QString& digitado);
// Another record (another recno) already holding the code.
bool CodigoVendedorEmUso(const QString& codigo, const QString& recno);

// Where a refused record sends the user: the message after the user's name, the page to show
// (its caption; empty: the list grid) and the column whose box or grid column gets the focus.
struct RecusaVendedor
{
    QString mensagem;
    QString pagina;
    QString campo;
    QString tipo = "OK";
};

// The CPF check of the field rule: wrong check digits, or the same CPF on another record of the
// same company. Only for a filled CPF in Brazil.
std::optional<RecusaVendedor> VerificarCpfVendedor(const QString& cpf, const QString& empresa,
                                                   const QString& recno, bool brasil);

// The checks before saving, in their order, after the record's names are tidied and the
// virtual employee's blanks are filled; the first that fails. `empresasVisiveis` are the
// companies the user may see; `ligada` tells whether an on/off setting is on; `hoje` fills a
// virtual employee's birthday.
std::optional<RecusaVendedor> VerificarVendedor(Dataset& vendedor, const QStringList& empresasVisiveis,
                                                const std::function<bool(const QString&)>& ligada,
                                                const QDate& hoje);

// The statements that carry a person's new name into every business table that stores it,
// for the tables present, in groups, each with the notice shown while it runs.
std::vector<PassoRenomeacao> PassosRenomearVendedor(const QString& antigo, const QString& novo);
// Runs them on the shared connection inside the caller's transaction: the first that fails
// throws, and the save is undone with every rename before it. Nothing for a blank name or
// the same name.
void RenomearVendedor(const QString& antigo, const QString& novo);

// Deletes the login rows (`usuario`) of people who are dismissed, have no password or are on
// holiday today. Returns how many were removed.
int EncerrarLoginsSemAcesso(const QDate& hoje);

// The reason a person cannot be deleted (commissions or documents under the name), or empty.
QString VerificarExclusaoVendedor(const QString& nome);
// Deletes the person with the companies the nickname may see and the rights rows, as one unit.
void ExcluirVendedor(const QString& recno, const QString& apelido, const QString& idVendedor);

// The filter panel, each text as typed (blank: not applied).
struct CriteriosVendedor
{
    QString nome, funcao, cpf, identidade, setor, empresa, apelido;
    bool ativo = true, demitido = false, salarioDefinido = false;
    QString admissaoInicio, admissaoFim;       // "dd/mm/yyyy"; blank or a mask not filled: not applied
    QString aniversarioInicio, aniversarioFim; // "dd/mm"
    QString mesAdmissao;                       // "01".."12" or blank
    QStringList empresasVisiveis;              // when given, only people of these companies
};
struct FiltroVendedorMontado
{
    QString condicao;  // without "where"; empty when nothing applies
    QString descricao; // the selection as the listings print it
};
// The condition and its description, built together from escaped values. A "set" entry
// replaces the description built so far, an "append" entry adds to it.
FiltroVendedorMontado MontarFiltroVendedor(const CriteriosVendedor& criterios);
// The people not dismissed: the list's starting condition.
QString CondicaoVendedoresAtivos();

// The labour-cost report's statement: every active person with a salary, the most expensive
// first; the monthly kind leaves out FGTS, INSS, 13th salary, holidays and the yearly bonus.
QString SqlDespesasTrabalhistas(bool mensal);
