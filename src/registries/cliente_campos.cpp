/*
 * Decides what a typed customer field is stored as and whether it is refused. The conversions work
 * on text alone, while the CPF and CNPJ checks and the description lookups query the shared
 * connection `QvDbGlobal().Rede`. A check returns `std::nullopt` to accept the value, or a
 * `RecusaCliente` naming the page and the column. The CPF and CNPJ checks also depend on the
 * session globals `Pais` and `NomeUsuario`, and may stop to ask the user a question before they
 * return.
 */
#include "registries/cliente_campos.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset.h"

namespace {

// True also for a text without digits, so a blank CPF or CNPJ counts as not filled in, just as
// "000.000.000-00" does.
bool DigitosZerados(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit() && c != '0')
            return false;
    return true;
}

// The name of another customer (another recno) holding this value in the column, or empty.
QString OutroClienteCom(const QString& coluna, const QString& valor, const QString& recno)
{
    // The stored text is compared as it stands, punctuation included: the same number typed with
    // and without dots is two different values here.
    QString sql = "select fantasia from cliente where " + coluna + "=" + ColocarAspas(valor);
    // A new row has no recno yet, so the search then covers the whole table; for an existing row
    // its own record must be left out, or it would be reported as its own duplicate.
    if (!recno.trimmed().isEmpty())
        sql += " and recno<>" + ColocarAspas(recno);
    return PrimeiroCampoSql(sql + " limit 1", &QvDbGlobal().Rede);
}

bool PaisBrasil()
{
    return Pais.trimmed().toUpper() == "BRASIL";
}

const QString PaginaComplemento = "Dados Complementares";

} // namespace

// "12/34" gives the digits "1234" and is stored as "0000001234", while "A12" leaves the loop at
// its first letter and is kept as text. A space or a dot also makes the code a text.
QString CodigoClienteDigitado(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    for (const QChar c : texto)
        if (!c.isDigit() && c != '\\' && c != '/')
            return MaiusculasSql(texto);
    const QString digitos = SomenteNumeros(texto);
    // Only slashes: nothing to keep.
    if (digitos.isEmpty())
        return {};
    return ZerosEsquerda(TextoParaInteiro(digitos), 10);
}

QString CnpjDigitado(const QString& texto)
{
    // Tested before the digit search, which would otherwise empty the word. It comes back exactly
    // as typed, so "isento" stays in lower case.
    if (texto.trimmed().toUpper() == "ISENTO")
        return texto;
    // The letters of an alphanumeric CNPJ are kept as the Receita writes them, in upper case.
    for (const QChar c : texto)
        if (c.isDigit())
            return texto.toUpper();
    return {};
}

bool PodeDigitarCampoProtegido(const QString& colunaDada, bool inclusao, bool temDireito)
{
    if (temDireito)
        return true;
    // Lower case lets the caller pass the column name in any casing. Only the credit limit is told
    // apart; any other column follows the rule of the names and is open on a new row.
    const QString coluna = colunaDada.toLower();
    if (coluna == "limitecredito")
        return false;
    return inclusao;
}

std::optional<RecusaCliente> VerificarCpfCliente(const QString& cpf, const QString& recno, bool permiteIgual)
{
    // An unfilled number or another country ends the check here, before the check digits and
    // before any query.
    if (DigitosZerados(SomenteNumeros(cpf)) || !PaisBrasil())
        return std::nullopt;
    if (!ValidarCpf(cpf))
        return RecusaCliente{"dígito Verificador do CPF Incorreto. Verifique !!!", PaginaComplemento, "cpf"};
    const QString outro = OutroClienteCom("cpf", cpf, recno);
    if (outro.isEmpty())
        return std::nullopt;
    const QString texto = "CPF de Número [ " + cpf + " ] já existe para o Cliente [ " + outro + " ]";
    // With repeats allowed the answer decides: "SIM" accepts the value, any other answer refuses
    // it. That refusal carries no text, because the question has already told the user about the
    // other customer.
    if (permiteIgual) {
        if (MostrarMensagem(NomeUsuario + ", " + texto + " confirma ?", "Responda-me", "?",
                            {.cor = Amarelo}) == "SIM")
            return std::nullopt;
        return RecusaCliente{{}, PaginaComplemento, "cpf", "OK", true};
    }
    return RecusaCliente{texto + " impossível duplicar !!!", PaginaComplemento, "cpf", "ERRO", false, true};
}

std::optional<RecusaCliente> VerificarCnpjCliente(const QString& cnpj, const QString& recno,
                                                  bool permiteIgual)
{
    if (DigitosZerados(SomenteNumeros(cnpj)) || !PaisBrasil())
        return std::nullopt;
    if (!ValidarCnpj(cnpj))
        return RecusaCliente{"Dígito Verificador do CNPJ Incorreto. Verifique !!!", PaginaComplemento, "cgc"};
    const QString outro = OutroClienteCom("cgc", cnpj, recno);
    if (outro.isEmpty())
        return std::nullopt;
    if (permiteIgual) {
        if (MostrarMensagem(NomeUsuario + ", CNPJ de Número [ " + cnpj + " ]  já existe para o Cliente [" +
                                outro + " ] Gostria de criar mesmo assim ?",
                            "Atenção", "?", {.cor = Amarelo}) == "SIM") {
            // Written at the moment of the confirmation, when the row itself has not been saved by
            // this check.
            GravarLog("Duplicidade Cadastro",
                      "O usuário " + NomeUsuario + " confirmou a duplicidade do CNPJ[" + cnpj + "] ");
            return std::nullopt;
        }
        return RecusaCliente{{}, PaginaComplemento, "cgc", "OK", true};
    }
    return RecusaCliente{"CNPJ de Número [ " + cnpj + " ] já existe para o Cliente [ " + outro +
                             " ] impossível duplicar !!!",
                         PaginaComplemento,
                         "cgc",
                         "ERRO",
                         false,
                         true};
}

// "1" and "31" pass, "0" and "32" do not; "5.5" or "abc" fail the conversion and get the same
// refusal. A blank passes, which is how the user clears the field.
std::optional<RecusaCliente> VerificarVencimentoCliente(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int dia = texto.trimmed().toInt(&ok);
    if (ok && dia >= 1 && dia <= 31)
        return std::nullopt;
    return RecusaCliente{"dia do vencimento não pode ser menor ou igual a Zero e não pode ser maior que 31, "
                         "coloque branco se quizer anular o campo !!!",
                         "Condições Comerciais",
                         "vencimento",
                         "ERRO",
                         false,
                         true};
}

std::optional<RecusaCliente> VerificarCodigoParticipante(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // The whole text must convert: "12a" leaves `ok` false and is refused, as are "0" and "-3".
    // The number is only tested, so the text the user typed is not changed here.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (ok && n > 0)
        return std::nullopt;
    return RecusaCliente{"o código do participante só pode ser numerico inteiro !!!", "Fiscal",
                         "codigoparticipante"};
}

// The mirror of `UfDoEstado`: both read the table `estado`, with the search column and the result
// column swapped. A blank argument returns empty without a query.
QString DescricaoEstadoDaUf(const QString& uf)
{
    if (uf.trimmed().isEmpty())
        return {};
    return BuscarCampo("estado", &QvDbGlobal().Rede, "codigo", uf, "descricao");
}

QString UfDoEstado(const QString& descricao)
{
    if (descricao.trimmed().isEmpty())
        return {};
    return BuscarCampo("estado", &QvDbGlobal().Rede, "descricao", descricao, "codigo");
}

QString DescricaoTabelaPreco(const QString& tabelaCodigo)
{
    // A blank or zero table number means no table, so no query runs. The number is then written
    // back into the statement from its integer value, not from the typed text.
    if (TextoParaInteiro(tabelaCodigo) == 0)
        return {};
    // Rows whose description is null or blank are passed over, so one such row does not hide a
    // description held by another row of the same table.
    return PrimeiroCampoSql("select descricao from estoquepreco where tabelacodigo=" +
                                ColocarAspas(QString::number(TextoParaInteiro(tabelaCodigo))) +
                                " and trim(coalesce(descricao,''))<>'' limit 1",
                            &QvDbGlobal().Rede);
}

QString DescricaoConvenio(const QString& idConvenio)
{
    if (idConvenio.trimmed().isEmpty())
        return {};
    return PrimeiroCampoSql("select descricao from descconvenio where id_convenio=" +
                                ColocarAspas(idConvenio) + " and trim(coalesce(descricao,''))<>'' limit 1",
                            &QvDbGlobal().Rede);
}

// Has to run before the row is saved: it compares the new activity with the one still in the
// database, and after the save both would be equal and no line would be written. Outside the Edit
// state, as on a new row, it does nothing. Spaces around either value do not count as a change.
void RegistrarMudancaAtividade(Dataset& cliente, const QString& nova)
{
    if (cliente.state() != Dataset::State::Edit)
        return;
    const QString recno = cliente.fieldByName("recno").asString();
    const QString gravada = BuscarCampo("cliente", &QvDbGlobal().Rede, "recno", recno, "atividade");
    if (gravada.trimmed() == nova.trimmed())
        return;
    GravarLog("Alteração de Atividade", "Alteração de Atividade cliente " +
                                            cliente.fieldByName("fantasia").asString() + " para " + nova);
}

bool AplicarCepCliente(Dataset& c, Field& campoCep, const QString& texto)
{
    return AplicarCep(c, campoCep, texto, "assim que for possível");
}
