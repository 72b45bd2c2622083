#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The phone agenda's rules that need no window: its seven sources, the searches, the owner of
// an e-mail address and the right to correct a row of each source.

struct FonteAgenda
{
    QString botao;   // "&Cliente"
    QString direito; // right that enables the button; empty: always
    QString tipo;    // kind word ("cliente", "fornec", "vendedor", "amigo", "clipot", "indicador", "revenda")
    QString tabela;  // table listed
    QString sqlInicial;
    QString titulo;       // window caption
    QString campoNome;    // the list's column
    QString campoContato; // the fourth box ("Apelido", "Contato", "Nascimento")
    QString rotuloContato;
    bool escondeUfFax = false;
};
const std::vector<FonteAgenda>& FontesAgenda();
const FonteAgenda& FonteAgendaDoTipo(const QString& tipo);
// The first source the user may open: customers, else suppliers, else staff.
QString FonteInicialAgenda(bool veCliente, bool veFornecedor);

// The list statement for a name being typed, or empty when the source finds by moving in the
// list it has (staff and partners). The typed text is taken literally.
QString SqlBuscaAgenda(const QString& tipo, const QString& texto);

// The trade name of the first customer whose main or second address begins with the text.
QString ClienteDoEmail(const QString& texto);

// The refusal to edit a row of the source, or empty.
QString RecusaEdicaoAgenda(const QString& tipo, bool alteraCliente, bool alteraFornecedor,
                           bool alteraVendedor);

// The pages a source shows: customers all three, the referrers "Indicador", the others
// "Dados Cadastrais".
QStringList PaginasAgenda(const QString& tipo);
// The statements of a customer's referrer (by the customer's `indicacao`) and of its contacts
// (by its trade name, in the contacts' order).
QString SqlIndicadorCliente(const QString& indicacao);
QString SqlContatosCliente(const QString& fantasia);

// The columns the page "Dados Cadastrais" shows and saves for a source.
QStringList ColunasAgenda(const QString& tipo);
// Saves the boxes of the row (column, value pairs) by its recno; a partner without a name is
// refused: the message, or empty.
QString GravarLinhaAgenda(const QString& tipo, const QString& recno, const QStringList& colunas,
                          const QStringList& valores);
// Deletes a partner and logs it, both or neither; a refused delete passes on as SqlError.
void ExcluirParceiro(const QString& recno, const QString& nome);
