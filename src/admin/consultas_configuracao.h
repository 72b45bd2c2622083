#pragma once

#include <QString>

class Connection;

// The helps of the global configuration's fields that name a row of another table, and the
// value rules of a few fields, without the window.

// The existence rule of a field, written as "(table)[key column]{extra condition}/columns/": the
// value left in the field must be the key of a row of the table that meets the condition.
struct RegraExistencia
{
    QString tabela, chave, condicao, colunas;
    bool vazia() const { return tabela.isEmpty(); }
};
RegraExistencia LerRegraExistencia(const QString& regra);
// The rule of a setting (its table and column); empty when it has none.
RegraExistencia RegraExistenciaDoCampo(const QString& tabela, const QString& coluna);
// True when the value, trimmed, is empty or is found under the rule.
bool ValorExiste(Connection& conexao, const RegraExistencia& regra, const QString& valor);
// The message when it is not (the user's name goes before it).
QString MensagemConteudoInexistente(const QString& valor);

// The search window a setting's lookup picture opens: the table and the column written back, a
// second column shown beside it, the condition (" where ...", appended as it is), the title,
// whether it reads this machine's database, and the caption and right key under which the window
// lets the table itself be edited (empty: it does not).
struct ConsultaCampo
{
    const char* tabelaConfig;
    const char* coluna;
    const char* tabela;
    const char* colunaBusca;
    const char* colunaExtra;
    const char* condicao;
    const char* titulo;
    bool local = false;
    const char* edicao = "";
    const char* direito = "";
    const char* colunaExtra2 = ""; // a third column shown
};
const ConsultaCampo* ConsultaDoCampo(const QString& tabela, const QString& coluna);

// `tipoprecoaplicar`: only the digits 1 to 5 (or nothing). The message when refused, else empty.
QString RecusaTipoPrecoAplicar(const QString& texto);
// `tipotef`: blank or a gateway the card payments have (the names of the field's list, case
// apart). The message with its reason when refused, else empty.
QString RecusaTipoTef(const QString& texto);
// `arquivoconfiguracaotef`: blank (the "tef.ini" beside the program) or a file that is there and
// can be read. The message with its reason when refused, else empty.
QString RecusaArquivoTef(const QString& caminho);
// `backupprogramado`: a time whose first two characters are a non-zero hour is kept; any other
// text empties the field. Answers the text to store.
QString HorarioBackupAceito(const QString& texto);
// The fields where a typed "." is a decimal comma: the interest, the sales' maximum discount and
// every column whose name holds "per_".
bool UsaVirgulaDecimal(const QString& coluna);
// `redescartoestef`: the card networks the field's caption asks to be parted by commas, parted by
// ";" as the payment methods' network list reads them.
QString RedesCartaoGravadas(const QString& texto);
// The title of a field's folder picker.
QString TituloEscolherPasta(const QString& coluna);
