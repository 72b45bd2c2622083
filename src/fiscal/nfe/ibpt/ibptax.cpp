#include "fiscal/nfe/ibpt/ibptax.h"

#include "fiscal/dfe/dfe_ssl.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <cmath>

namespace nfe {

namespace {

constexpr int kColunas = 13;

bool ehBranco(QChar c)
{
    return c.unicode() <= ' ';
}

QDate lerData(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString linhaInvalida(int n, const QString& motivo)
{
    return QStringLiteral("Linha %1: %2").arg(n).arg(motivo);
}

QStringList linhasDoTexto(const QString& texto)
{
    // A file saved by an old Mac editor ends its lines with a lone CR: read as one line it
    // would load no row at all.
    const QChar quebra = texto.contains(QLatin1Char('\n')) ? QLatin1Char('\n') : QLatin1Char('\r');
    QStringList linhas = texto.split(quebra);
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The line break that ends the last line does not open another one.
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return linhas;
}

} // namespace

QStringList DividirLinhaIBPTax(const QString& linha)
{
    QStringList campos;
    if (linha.isEmpty())
        return campos;
    const qsizetype n = linha.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && ehBranco(linha[i]) && linha[i] != QLatin1Char(';'))
            ++i;
        QString campo;
        if (i < n && linha[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (linha[i] == QLatin1Char('"')) {
                    if (i + 1 < n && linha[i + 1] == QLatin1Char('"')) {
                        campo += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += linha[i++];
            }
            campos << campo;
            // What follows the closing quote up to the next ";" is a field of its own.
            QString resto;
            while (i < n && linha[i] != QLatin1Char(';'))
                resto += linha[i++];
            if (!resto.isEmpty())
                campos << resto;
        } else {
            while (i < n && linha[i] != QLatin1Char(';'))
                campo += linha[i++];
            campos << campo;
        }
        if (i >= n)
            break;
        ++i; // the ";"; one at the very end gives a last, empty field
    }
    return campos;
}

double LerAliquotaIBPTax(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only the last separator is the decimal one. Removed in one pass: a damaged field of many
    // thousands of separators must not hold the load for seconds.
    const qsizetype decimal = t.lastIndexOf(QLatin1Char('.'));
    if (decimal > 0)
        t = t.left(decimal).remove(QLatin1Char('.')) + t.mid(decimal);
    bool ok = false;
    const double valor = t.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

bool TZEDiIBPTax::AbrirTabela(const QString& arquivo)
{
    if (!arquivo.trimmed().isEmpty()) {
        QFile f(arquivo);
        if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
            throw EZEDiIBPTax(QStringLiteral("Arquivo informado \"%1\" não encontrando!").arg(arquivo));
        const QByteArray dados = f.readAll();
        // The published files are UTF-8 nowadays; older ones are Windows-1252.
        auto utf8 = QStringDecoder(QStringDecoder::Utf8);
        QString texto = utf8(dados);
        if (utf8.hasError())
            texto = QString::fromLatin1(dados);
        Arquivo = linhasDoTexto(texto);
        InterpretarTabela();
    } else if (Arquivo.isEmpty()) {
        if (URLDownload.trimmed().isEmpty())
            throw EZEDiIBPTax(QStringLiteral("URL para download da tabela IBPT não foi informada!"));
        DownloadTabela();
    }
    return registros_.Count() > 0;
}

bool TZEDiIBPTax::DownloadTabela()
{
    if (URLDownload.trimmed().isEmpty())
        throw EZEDiIBPTax(QStringLiteral("URL do arquivo .csv não foi informado em \"URLDownload!\""));
    TDFeSSL http;
    http.setSSLHttpLib(httpOpenSSL);
    http.UseCertificateHTTP = false;
    http.SSLType = LT_TLSv1_2;
    http.TimeOut = 30000;
    http.ArquivoCAs = ArquivoCAs;
    http.SSLHttpClass().Clear();
    http.SSLHttpClass().ExecutarRequisicao(QStringLiteral("GET"), URLDownload.trimmed());
    const int status = http.HTTPResultCode();
    // An error page read as a table would load nothing and look like an empty table.
    if (status < 200 || status > 299)
        throw EZEDiIBPTax(
            QStringLiteral("Erro HTTP %1 ao baixar a tabela IBPT de %2").arg(status).arg(URLDownload));
    const QByteArray& corpo = http.SSLHttpClass().RespostaStream;
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString texto = utf8(corpo);
    if (utf8.hasError() || texto.isEmpty())
        texto = QString::fromLatin1(corpo);
    Arquivo = linhasDoTexto(texto);
    InterpretarTabela();
    return true;
}

int TZEDiIBPTax::InterpretarTabela()
{
    if (Arquivo.isEmpty())
        throw EZEDiIBPTax(QStringLiteral("Arquivo de itens não foi baixado!"));

    versao_.clear();
    Fonte.clear();
    chave_.clear();
    inicio_ = {};
    fim_ = {};
    registros_.Clear();

    if (Arquivo.size() > 1) {
        const QStringList cabecalho = DividirLinhaIBPTax(Arquivo[1]);
        if (cabecalho.size() == kColunas) {
            inicio_ = lerData(cabecalho[8]);
            fim_ = lerData(cabecalho[9]);
            chave_ = cabecalho[10];
            versao_ = cabecalho[11];
            Fonte = cabecalho[12];
        }
    }

    const auto erro = [this](const QString& linha, const QString& mensagem) {
        if (OnErroImportacao)
            OnErroImportacao(linha, mensagem);
    };

    for (int n = 1; n < Arquivo.size(); ++n) {
        const QString& linha = Arquivo[n];
        QStringList campos = DividirLinhaIBPTax(linha.trimmed());
        if (campos.size() != kColunas) {
            QString corrigida = linha;
            const qsizetype p = corrigida.indexOf(QStringLiteral("\"Ex\""));
            if (p >= 0)
                corrigida.replace(p, 4, QStringLiteral("Ex"));
            campos = DividirLinhaIBPTax(corrigida);
        }
        // A blank line carries no row; the rows after it are still read.
        if (linha.trimmed().isEmpty())
            continue;
        if (campos.size() >= 3 && campos[2].trimmed().isEmpty()) {
            erro(linha, linhaInvalida(n, QStringLiteral("Registro inválido, registro em branco!")));
            continue;
        }
        if (campos.size() != kColunas) {
            erro(linha, linhaInvalida(n, QStringLiteral("Registro inválido, quantidade de colunas \"%1\" "
                                                        "diferente do esperado \"%2\"!")
                                             .arg(campos.size())
                                             .arg(kColunas)));
            continue;
        }
        bool ok = false;
        const int tabela = campos[2].trimmed().toInt(&ok);
        // A row without its kind of code would be matched as goods with no rates at all.
        if (!ok) {
            erro(linha,
                 linhaInvalida(
                     n, QStringLiteral("'%1' não é um valor inteiro válido").arg(campos[2].trimmed())));
            continue;
        }
        // Cut to a byte, 256 would be read as goods: a kind the record cannot hold is a bad line.
        if (tabela < 0 || tabela > 0xFF) {
            erro(linha, linhaInvalida(
                            n, QStringLiteral("'%1' não é um tipo de tabela válido").arg(campos[2].trimmed())));
            continue;
        }
        auto& r = registros_.New();
        r.Linha = n;
        r.Codigo = campos[0].trimmed();
        r.Ex = campos[1].trimmed();
        r.Tabela = static_cast<std::uint8_t>(tabela);
        r.Descricao = campos[3].trimmed();
        r.AliqNac = LerAliquotaIBPTax(campos[4]);
        r.AliqImp = LerAliquotaIBPTax(campos[5]);
        r.AliqEst = LerAliquotaIBPTax(campos[6]);
        r.AliqMun = LerAliquotaIBPTax(campos[7]);
    }
    return static_cast<int>(registros_.Count());
}

const TZEDiIBPTaxRegistro* TZEDiIBPTax::Localizar(const QString& codigo, int tabela) const
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return nullptr;
    for (std::size_t i = 0; i < registros_.Count(); ++i) {
        const auto& r = registros_.Items(i);
        if (r.Tabela == tabela && r.Codigo.trimmed() == c)
            return &r;
    }
    return nullptr;
}

} // namespace nfe
