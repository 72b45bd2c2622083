/*
 * Turns a bank account's key into what a boleto and its remittance need: the bank code, the
 * collection type, the beneficiary's data, and the answers to whether a day's file was already
 * written or a title already sent. Account, bank and company rows are read over ConexaoRede(),
 * while the work table is reached through ConexaoTrabalhoBoleto(). PreenncherDadosBanco ties the
 * lookups together: it refuses a selection of several accounts, resolves the bank code, sets the
 * collection type and then fills in the beneficiary. The remittance search works on the folder
 * alone and depends on the prefix that PrefixoRemessa gives.
 */
#include "boleto/receivables/dados_banco_conta.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Emptying and counting the work table both go through here, so they look at the same connection.
Connection& ConexaoTrabalhoBoleto()
{
    return ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede);
}

// "number-digit": the text before the first "-" and, trimmed and cut to 20, the text after it.
std::pair<QString, QString> NumeroEDigito(const QString& texto)
{
    const int traco = int(texto.indexOf(QLatin1Char('-')));
    if (traco < 0)
        return {QString(), texto.trimmed().left(20)};
    // The split is at the first hyphen: "1234-5" gives "1234" and "5", while "12-34-5" gives "12"
    // and "34-5".
    return {texto.left(traco).trimmed(), texto.mid(traco + 1).trimmed().left(20)};
}

} // namespace

QString TabelaTrabalhoBoleto()
{
    return QStringLiteral("tempboleto") + CodigoMaquina;
}

void EsvaziarTrabalhoBoleto()
{
    Connection& trabalho = ConexaoTrabalhoBoleto();
    const QString tabela = TabelaTrabalhoBoleto();
    // The probe asks for no rows with "limit 0"; it is there only so that the delete is not sent
    // for a table that does not exist.
    if (ExisteArquivoMySql(&trabalho, "select * from " + tabela + " limit 0"))
        ExecutaSql("delete from " + tabela, &trabalho);
}

QString TabelaMarcaBoleto()
{
    return QStringLiteral("marca") + CodigoMaquina;
}

int ContasNaTabelaTrabalho()
{
    // Grouping leaves one row per distinct account, so the number of rows is the number of
    // accounts: boletos of accounts A, A and B count as 2.
    return ContarRegistrosSql("select clienteconta from " + TabelaTrabalhoBoleto() + " group by clienteconta",
                              &ConexaoTrabalhoBoleto())
        .toInt();
}

QString CodigoBancoDaConta(const QString& conta)
{
    const QString nomeBanco = BuscarCampo2("conta", ConexaoRede(), "clienteconta", conta, "nomebanco");
    // Stops here so that the second lookup does not search for a bank with an empty description.
    if (nomeBanco.isEmpty())
        return {};
    return BuscarCampo2("banco", ConexaoRede(), "descricao", nomeBanco, "codigo");
}

QString PrefixoRemessa(int banco)
{
    switch (banco) {
    case 453:
        return QStringLiteral("LOTE");
    case 1:
        return QStringLiteral("CBB");
    case 237:
        return QStringLiteral("CB");
    case 356:
        return QStringLiteral("BcoReal");
    case 341:
    case 33:
        return QStringLiteral("LT");
    default:
        // An empty prefix is a signal, not an error: RemessaGeradaNoDia then identifies the file
        // by its write date and contents instead of by a date in the name.
        return {};
    }
}

namespace {
// The bank code a remittance's header line carries: positions 1-3 in CNAB 240, 77-79 in CNAB 400.
bool CabecalhoDoBanco(const QString& arquivo, int banco)
{
    QFile f(arquivo);
    // A file that cannot be opened counts as another bank's, and the search moves on to the next
    // one.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = f.readLine(1024).trimmed();
    // The header holds the code in three digits, so bank 33 has to be compared as "033".
    const QByteArray codigo = QByteArray::number(banco).rightJustified(3, '0');
    // The line's length tells the layouts apart: 240 to 399 characters are read as CNAB 240,
    // anything else as CNAB 400.
    if (linha.size() >= 240 && linha.size() < 400)
        return linha.left(3) == codigo;
    // Offset 76 counts from zero, which makes it position 77. The size test comes first so that a
    // short or empty line is simply no match.
    return linha.size() >= 79 && linha.mid(76, 3) == codigo;
}
} // namespace

QString RemessaGeradaNoDia(const QString& pasta, int banco, const QDate& dia)
{
    const QString prefixo = PrefixoRemessa(banco);
    // Has to come before the empty-prefix test: PrefixoRemessa gives nothing for 77 either, and
    // the branch below would look for "Remessa" names.
    if (banco == 77) {
        // Bank 077 names its own file after the remittance number ("CI400_001_" + 7 digits), no
        // date: the day's file is the one of that name written that day.
        const QRegularExpression nome(QStringLiteral("^CI400_001_\\d{7}\\.rem$"),
                                      QRegularExpression::CaseInsensitiveOption);
        const QDir d(pasta);
        for (const QFileInfo& arquivo : d.entryInfoList(QDir::Files, QDir::Name))
            if (nome.match(arquivo.fileName()).hasMatch() && arquivo.lastModified().date() == dia)
                return arquivo.filePath();
        return {};
    }
    if (prefixo.isEmpty()) {
        // "Remessa" + batch + ".rem" carries no date and is shared by every such bank: the day's
        // file is the one written that day whose header names this bank.
        const QRegularExpression nome(QStringLiteral("^Remessa\\d+(_\\d+)?\\.rem$"),
                                      QRegularExpression::CaseInsensitiveOption);
        const QDir d(pasta);
        // The cheap tests on name and date run first, so only files that pass both are opened to
        // read their header. With several matches the first by name is returned.
        for (const QFileInfo& arquivo : d.entryInfoList(QDir::Files, QDir::Name))
            if (nome.match(arquivo.fileName()).hasMatch() && arquivo.lastModified().date() == dia &&
                CabecalhoDoBanco(arquivo.filePath(), banco))
                return arquivo.filePath();
        return {};
    }
    // "CB" + batch + ddMMyy: the batch's digits run straight into the date's, so the name is read
    // from its ends. "CBB" files of bank 001 are not bank 237's "CB" + "B...": the batch is digits.
    const QRegularExpression nome(QStringLiteral("^") + QRegularExpression::escape(prefixo) +
                                      QStringLiteral("\\d+") + dia.toString(QStringLiteral("ddMMyy")) +
                                      QStringLiteral("(_\\d+)?\\.rem$"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QDir d(pasta);
    // Only the name decides here. For bank 237 and a day written 050324, "CB12050324.rem" matches
    // with batch 12, because the pattern gives the last six digits to the date. That name also
    // sorts before "CB12050324_2.rem", so the unsuffixed file is found first.
    for (const QString& arquivo : d.entryList(QDir::Files, QDir::Name))
        if (nome.match(arquivo).hasMatch())
            return d.filePath(arquivo);
    return {};
}

QStringList BoletosJaEnviados(const QString& conta, const QStringList& nossosNumeros)
{
    const auto semZeros = [](const QString& n) {
        const QString t = n.trimmed();
        qsizetype i = 0;
        // Stops before the last character so that a number made only of zeros keeps one: "00012"
        // becomes "12" and "000" becomes "0".
        while (i + 1 < t.size() && t[i] == QLatin1Char('0'))
            ++i;
        return t.mid(i);
    };
    QSet<QString> enviados;
    for (const auto& l :
         ConexaoRede()
             ->query("select NossoNumero from remessaboleto where ClienteConta=" + ColocarAspas(conta))
             .rows)
        enviados.insert(semZeros(l[0].value_or(QString())));
    QStringList achados;
    // Zeros are dropped only for the comparison; the result keeps the caller's own spelling, order
    // and repetitions.
    for (const QString& n : nossosNumeros)
        if (enviados.contains(semZeros(n)))
            achados << n;
    return achados;
}

TZEDiTipoCobranca TipoCobrancaDaConta(const QString& conta, const TZEDiBoleto& boleto)
{
    const QString nomeBanco = BuscarCampo2("conta", ConexaoRede(), "clienteconta", conta, "nomebanco");
    const QString codigo = CodigoBancoDaConta(conta);
    // Banks 637 and 643 collect in more than one product: the account's wallet says which.
    const QString carteira =
        BuscarCampo2("conta", ConexaoRede(), "clienteconta", conta, "carteira").trimmed();
    const int numero = int(TextoParaInteiro(codigo));
    try {
        return boleto.GetTipoCobranca(numero, carteira);
    } catch (const EZEDiBoleto& e) {
        // Thrown again as the same type, so a caller catching EZEDiBoleto still gets it, now with
        // the user, bank, code and account in front of the engine's message.
        throw EZEDiBoleto(NomeUsuario + ", o banco " + (nomeBanco.isEmpty() ? QString() : nomeBanco + " ") +
                          "[" + codigo + "] da conta [" + conta +
                          "] não é atendido pela emissão de boletos !!!\n" + e.Mensagem());
    }
}

void PreenncherDadosBanco(const QString& conta, TZEDiBoleto& boleto)
{
    // Checked before anything else so that a refused selection leaves the boleto untouched. An
    // empty work table passes.
    if (ContasNaTabelaTrabalho() > 1) {
        MostrarMensagem(
            NomeUsuario +
                " existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!",
            "Atenção", "OK");
        Abort();
    }
    const QString codigo = CodigoBancoDaConta(conta);
    Dataset dados;
    AbrirSql(dados, ConexaoRede(),
             "select nomecedente,cpfcnpj,agencia,numeroconta,codigocedente,convenio,empresa,especie,aceite,"
             "carteiraprotesto,layoutboleto,localpagamento,Multa,jurosmora,layoutcnab from conta where "
             "clienteconta=" +
                 ColocarAspas(conta));
    // With no bank code the collection type stays as it was. A code the engine does not describe
    // throws from here, before any beneficiary field is set.
    if (!codigo.isEmpty())
        boleto.Banco.SetTipoCobranca(TipoCobrancaDaConta(conta, boleto));
    TZEDiCedente& c = boleto.Cedente;
    c.CaracTitulo = tcSimples;
    // Without an account row the beneficiary keeps its earlier values, apart from CaracTitulo,
    // which is already set.
    if (!dados.active() || dados.isEmpty())
        return;
    c.Nome = TextoCampo(dados, "nomecedente");
    try {
        c.SetCNPJCPF(TextoCampo(dados, "cpfcnpj"));
    } catch (const EZEDiBoleto&) {
        // The return file names the beneficiary itself; a number the account holds wrongly does
        // not stop its reading.
    }
    const auto [agencia, digitoAgencia] = NumeroEDigito(TextoCampo(dados, "agencia"));
    c.SetAgencia(agencia);
    c.AgenciaDigito = digitoAgencia;
    const auto [numeroConta, digitoConta] = NumeroEDigito(TextoCampo(dados, "numeroconta"));
    c.SetConta(numeroConta);
    c.ContaDigito = digitoConta;
    c.CodigoCedente = TextoCampo(dados, "codigocedente");
    c.Convenio = TextoCampo(dados, "convenio");
    const QString empresa = TextoCampo(dados, "empresa");
    c.Logradouro = BuscarCampo("empresa", ConexaoRede(), "descricao", empresa,
                               "endereco,bairro,cep,siglaestado,telefone");
    // BuscarCampo returns the first column, the street, and leaves the others in the shared
    // RetornoBuscarCampo, numbered from 1 in the order requested. Read them before another search
    // is made, and keep these indexes in step with the column list.
    c.Bairro = RetornoBuscarCampo.value(2);
    c.CEP = RetornoBuscarCampo.value(3);
    c.UF = RetornoBuscarCampo.value(4);
    c.Telefone = RetornoBuscarCampo.value(5);
}
