/*
 * Decides whether a document may go to each kind of fiscal note and copies an issued note's number
 * back onto the document. The Recusa functions return the text to show, with an empty string
 * meaning that nothing blocks. The first two letters of the document number steer the work: they
 * choose fornec or cliente for the NF-e address check, and os or venda for the write in
 * GravarNumeroFiscal.
 */
#include "documents/nota_fiscal_movimento.h"

#include "documents/linhas_documento.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// An address number as a number: its leading digits; none reads as 0.
bool NumeroEnderecoZerado(const QString& numero)
{
    // Text starting with S in either case, such as "S/N", counts as filled in. "12A" reads as 12
    // and passes, while "0", an empty string and "Km 5" all read as 0.
    const QString t = numero.trimmed();
    if (t.startsWith('S', Qt::CaseInsensitive))
        return false;
    const QString digitos = QRegularExpression("^\\d*").match(t).captured(0);
    return digitos.toLongLong() == 0;
}

QString NumeroEnderecoParceiro(Connection& conexao, const QString& tabela, const QString& fantasia)
{
    const auto linhas = LinhasDocumento(
        conexao, "select numero from " + tabela + " where fantasia=" + ColocarAspas(fantasia) + " limit 1");
    // An unknown partner and a NULL number both come out empty, which the callers refuse.
    return linhas.empty() ? QString() : linhas[0].value("numero");
}

} // namespace

bool LadoEntradaFiscal(const QString& numero)
{
    return QStringList{"DF", "CP", "FR", "EI", "CC"}.contains(numero.left(2));
}

QString RecusaNfce(const DocumentoFiscal& d, const QString& operador)
{
    if (!d.temPagamentos)
        return operador + " não é permitido emitir Nfce sem financeiro. Verifique !!!";
    return {};
}

QString RecusaNfe(Connection& conexao, const DocumentoFiscal& d, const QString& operador, bool& semFinanceiro)
{
    semFinanceiro = false;
    // A blank model passes; only a filled-in model other than 55 is refused.
    if (!d.modelo.trimmed().isEmpty() && d.modelo.trimmed() != "55")
        return operador + ", só é possível gerar NFe para modelo 55 verifique !!!";
    // The supplier side returns before semFinanceiro can turn true, so missing payments are not
    // reported for these kinds.
    if (LadoEntradaFiscal(d.numero)) {
        if (NumeroEnderecoZerado(NumeroEnderecoParceiro(conexao, "fornec", d.cliente)))
            return operador + " O número do endereço do fornecedor não pode ficar zerado.";
        return {};
    }
    // Set ahead of the address check, so it can be true together with a refusal; read the returned
    // message first.
    semFinanceiro = !d.temPagamentos && d.tipoNome != "Devolução do Cliente";
    if (NumeroEnderecoParceiro(conexao, "cliente", d.cliente).trimmed().isEmpty())
        return operador + " O número do endereço do cliente não pode ficar zerado.";
    return {};
}

QString RecusaEnderecoNfse(Connection& conexao, const DocumentoFiscal& d, const QString& operador)
{
    if (d.tipo == "S" || d.tipo == "F" || d.tipo == "2")
        return {};
    if (NumeroEnderecoZerado(NumeroEnderecoParceiro(conexao, "cliente", d.cliente)))
        return operador + " O Número do endereço do cliente não pode ficar zerado.";
    return {};
}

QString RecusaMotorNfse(const QString& pastaSistema, const QString& operador)
{
    const QString pasta = QDir(pastaSistema).filePath("Arquivos");
    // mkpath runs only when nothing exists at that path. A plain file named Arquivos therefore
    // leads to the message.
    if (QFileInfo(pasta).isDir() || (!QFileInfo::exists(pasta) && QDir().mkpath(pasta)))
        return {};
    return operador + ", é necessário a existência da pasta de Arquivos atualizado no seguinte caminho:" +
           QDir(pastaSistema).absolutePath() + "/Arquivos";
}

QString GravarNumeroFiscal(Connection& conexao, const DocumentoFiscal& d)
{
    // Tests the caller's copy of nf, not the stored row, so the document must be freshly loaded.
    if (!d.nf.trimmed().isEmpty())
        return {};
    const auto nota =
        LinhasDocumento(conexao, "select notafiscal from danfe where empresa=" + ColocarAspas(d.empresa) +
                                     " and numero=" + ColocarAspas(d.numero) + " limit 1");
    // The fiscal areas keep the note's number with eight digits ("00000123"): the document takes
    // the number itself, six digits with leading zeros, as the cash desk writes it.
    const QString digitos = nota.empty() ? QString() : SomenteNumeros(nota[0].value("notafiscal"));
    if (digitos.isEmpty())
        return {};
    // Going through a number drops the stored zeros before padding: "00000123" becomes 123, then
    // "000123".
    const QString nf = ZerosEsquerda(digitos.toLongLong(), 6);
    conexao.execute("update " + QString(d.numero.startsWith("OS") ? "os" : "venda") +
                    " set nf=" + ColocarAspas(nf) + " where recno=" + ColocarAspas(d.recno));
    return nf;
}
