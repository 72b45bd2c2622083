/*
 * Keeps the consumer of the sale in progress in two places: the row of this workstation's local
 * sale table and two process-wide strings that the receipt reads. A prompt starts by clearing the
 * CPF, and confirming it checks the input, writes the row and only then fills the strings. Reading
 * and restoring go to the row alone, so a consumer can be saved and put back without touching the
 * strings.
 */
#include "till/consumidor_caixa.h"

#include "core/business/vendedor_padrao.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/connection.h"

namespace {
QString TabelaVendaAtual()
{
    return "cfbalcao" + CodigoMaquina.toLower();
}

Connection& LocalCaixa()
{
    return QvDbGlobal().Local;
}

QString SoDigitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// The sale row of this workstation exists once the checkout has run; a prompt before that makes it.
void GarantirLinha()
{
    // The updates in this file change existing rows only, so without this insert the consumer
    // would be lost without an error.
    if (LocalCaixa().query("select recno from " + TabelaVendaAtual() + " limit 0,1").rows.empty())
        LocalCaixa().execute("insert into " + TabelaVendaAtual() + " (cliente,cpf) values ('','')");
}

// Writes the consumer on the current-sale row as given.
void GravarConsumidor(const QString& cpf, const QString& nome, const QString& endereco)
{
    GarantirLinha();
    // There is no where clause: the statement relies on the table holding just the current sale's
    // row, and it replaces all three columns, blanks included.
    LocalCaixa().execute("update " + TabelaVendaAtual() + " set cpf=" + ColocarAspas(cpf) +
                         ",cliente=" + ColocarAspas(nome) + ",endereco=" + ColocarAspas(endereco));
}
} // namespace

QString& CpfNotaConsumidor()
{
    static QString cpf;
    return cpf;
}

QString& ClienteNotaConsumidor()
{
    // The cash desk's current customer: the checkout, its receipt and the NFC-e read it from there.
    return ClienteAtual;
}

ConsumidorCaixa IniciarConsumidorCaixa(const std::optional<QString>& cliente)
{
    CpfNotaConsumidor().clear();
    GarantirLinha();
    // Without a given customer the update leaves the row's name as it was; an empty but present
    // name does overwrite it.
    QString sets = "cpf=''";
    if (cliente)
        sets += ",cliente=" + ColocarAspas(*cliente);
    LocalCaixa().execute("update " + TabelaVendaAtual() + " set " + sets);
    return LerConsumidorCaixa();
}

bool CpfConsumidorValido(const QString& cpf)
{
    const QString d = SoDigitos(cpf);
    // The length is tested on the digits alone, so "123.456.789-09" counts as 11.
    return d.size() == 11 && ValidarCpf(d);
}

bool CpfConsumidorAceito(const QString& cpf)
{
    if (CpfConsumidorValido(cpf))
        return true;
    MostrarMensagem(NomeUsuario + ", o número do documento digitado não é válido. Verifique !!!", "Atenção",
                    "OK");
    return false;
}

bool ConfirmarConsumidorCaixa(const ConsumidorCaixa& c)
{
    // A blank CPF is accepted and skips both checks, but text without digits, such as "--", is not
    // blank and is refused.
    if (!c.cpf.trimmed().isEmpty() && !CpfConsumidorAceito(c.cpf))
        return false;
    if (!c.cpf.trimmed().isEmpty() && c.nome.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", defina tambem o nome do cliente. Verifique !!!", "Atenção", "OK");
        return false;
    }
    // The row and the hand-over string both get bare digits: "123.456.789-09" is stored as
    // "12345678909".
    GravarConsumidor(SoDigitos(c.cpf), c.nome, c.endereco);
    CpfNotaConsumidor() = SoDigitos(c.cpf);
    if (!c.nome.trimmed().isEmpty())
        ClienteNotaConsumidor() = c.nome;
    return true;
}

ConsumidorCaixa LerConsumidorCaixa()
{
    const ResultSet r =
        LocalCaixa().query("select cliente,cpf,endereco from " + TabelaVendaAtual() + " limit 0,1");
    if (r.rows.empty())
        return {};
    const auto& l = r.rows.front();
    // The query returns name, CPF, address while the struct starts with the CPF, hence the order
    // 1, 0, 2; null columns become empty texts.
    return {l.at(1).value_or(QString()), l.at(0).value_or(QString()), l.at(2).value_or(QString())};
}

void RestaurarConsumidorCaixa(const ConsumidorCaixa& c)
{
    // No check and no digit stripping here, so whatever was read goes back unchanged.
    GravarConsumidor(c.cpf, c.nome, c.endereco);
}
