#pragma once

#include "registries/cliente_zuzuverida.h"

#include "registries/cadastro_regras.h"

#include <QString>
#include <QStringList>
#include <optional>

class Dataset;

// The customer registry's rules that need no window: the defaults of a new customer, the
// checks before saving, the rename of a customer's trade name across the system, the
// reference checks before deleting, the filter and the clone.

// The trade name a clone carries until the user gives it its own.
inline const QString NomeClone = "CLONE ALTERE AQUI O NOME FANTASIA";

// A new customer's defaults: the next id, "BOM", active, ICMS payer, the company, the
// settings' state and city, today's date, the country and the initial credit limit.
struct PadroesCliente
{
    QString empresa;
    QString estado;
    QString cidade;
    QString pais = "BRASIL";
    double limiteInicial = 0;
};
void PreencherPadroesCliente(Dataset& cliente, const PadroesCliente& padroes);

// Where a refused row sends the user: the message after the user's name, the page to show
// (its caption, empty: the list grid) and the column whose box gets the focus.
struct RecusaCliente
{
    QString mensagem;
    QString pagina;
    QString campo;
    QString tipo = "OK";
    bool avisado = false;     // the message was shown already (a question, the e-mail check): focus only
    bool amarelo = false;     // the message's text is yellow instead of red
    QString separador = ", "; // between the user's name and the message
};

// What the window tells the save checks: whether its "Tarvel" page is shown and the payment
// forms of that page's drop-down, and the module name (the code rule is off in "Zuzuverida").
struct ContextoCliente
{
    bool tarvel = false;
    QStringList formasTarvel = {};
    QString modulo = {};
};

// Which of the edition pages the module shows ("PgTarvel", "PgClinica", "PgAnimal", "PgNivaro"),
// the page shown first, the clinic page's caption and the professional's label, and whether the
// salesperson is called "Atendente". The first rule that matches the module name wins.
struct RegraEdicaoCliente
{
    QStringList paginas;
    QString paginaInicial = "Complemento";
    QString legendaClinica;
    QString rotuloDoutor;
    bool atendente = false;
    int larguraNome = 0; // the company name's column in the list, in characters; 0: as designed
};
RegraEdicaoCliente RegraEdicaoDoModulo(const QString& modulo);

// The checks before saving, in their order; the first that fails. `empresasVisiveis` are the
// companies the user may see; `ligada` tells whether an on/off setting is on. Also sets what the
// save fills by itself: the participant code, `tiposoftware`, an empty price kind for "0", a new
// code for a taken one when codes are suggested, and the birthday.
std::optional<RecusaCliente> VerificarCliente(Dataset& cliente, const QStringList& empresasVisiveis,
                                              const std::function<bool(const QString&)>& ligada,
                                              const ContextoCliente& contexto = {});

// The log lines of a save, in their order: the due day and the credit limit when they differ from
// the stored ones (`antigos`: empty for a new row), then the inclusion line of a new row. They
// are written in the save's unit of work, when one is open on the network connection.
struct ValoresAntigosCliente
{
    QString vencimento, limite;
};
ValoresAntigosCliente ValoresGravadosCliente(const QString& recno);
void RegistrarGravacaoCliente(Dataset& cliente, const ValoresAntigosCliente& antigos, bool inclusao);

// The statements that carry a customer's new trade name into every table that stores it, in
// their order, for the tables present and holding rows ("cliente" always), grouped under the
// notice each group shows while it runs; and the same statements in one list.
std::vector<PassoRenomeacao> PassosRenomearCliente(const QString& antigo, const QString& novo);
QStringList SqlRenomearCliente(const QString& antigo, const QString& novo);
// Runs them inside the caller's transaction, showing each group's notice (the progress
// service's alert) and closing it after the last: the first that fails throws and the whole
// save is undone with it. Does nothing when either name is blank or both are the same.
void RenomearCliente(const QString& antigo, const QString& novo);

// The reason a customer cannot be deleted, or empty: its name as father or mother of another
// customer, its optical records, its sales, its service orders, its financial entries.
QString VerificarExclusaoCliente(const QString& recno, const QString& fantasia);

// The filter panel's criteria, each one a text as typed (blank: not applied).
struct CriteriosCliente
{
    QString id, fantasia, razao, tipoCliente, ativo, contato, cpf, facebook, whatsapp, twitter, planoSaude,
        zona, codigo, extra1, extra2, telefone, cnpj, bairro, email, vendedor, indicacao, midia, atividade,
        cidade, uf;
    QString rotuloExtra1 = "Extra 1", rotuloExtra2 = "Extra 2";
    bool pessoaFisica = false, pessoaJuridica = false;
    std::optional<QDate> desde, ate;
    QString aniversarioInicio, aniversarioFim; // "dd/mm"
    QStringList empresasMarcadas;
    int empresasVisiveis = 0, empresasGrupo = 0;
};
// The customer filter: the condition without "where" (empty when nothing applies) and the
// description the listings print, built together from escaped values.
struct FiltroClienteMontado
{
    QString condicao;
    QString descricao;
};
FiltroClienteMontado MontarFiltroCliente(const CriteriosCliente& criterios);

// The list statement: the filter, the order prefix and field, and at most 100 rows when no
// filter applies and the table holds more; `legenda` gets the window's caption.
QString SqlListaCliente(const QString& condicao, const QString& ordem, int total, QString& legenda);

// Copies the current customer as a pending clone (the placeholder name, a new id, today's
// date, no participant code until its save draws one). False, with nothing written, when a
// pending clone already exists.
bool ClonarCliente(Dataset& cliente);
