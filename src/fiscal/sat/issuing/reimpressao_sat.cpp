#include "fiscal/sat/issuing/reimpressao_sat.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/sat/issuing/danfecfe_sat.h"
#include "fiscal/sat/issuing/emissao_sat.h"
#include "platform/sql/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The day of a masked period field, 0 when blank or unreadable.
int DiaDoCampo(const QString& campo)
{
    bool ok = false;
    const int dia = campo.left(2).trimmed().toInt(&ok);
    return ok ? dia : 0;
}

} // namespace

bool ReimprimirExtratoSat(TEmissaoSat& emissao, const QString& empresa, const QString& numero, bool resumido)
{
    emissao.LerConfiguracao(empresa);
    GarantirTabelaDanfeCFe();
    emissao.AplicarConfiguracao();
    emissao.SAT.setInicializado(true);
    if (!emissao.SAT.Inicializado())
        return false;
    const LinhaDanfeCFe linha = LerDanfeCFe(empresa, numero, emissao.Ambiente());
    if (!linha.existe) {
        MostrarMensagem(
            NomeUsuario +
                ", não foi encontrado xml gerado e autorizado pelo SAT para ser reimpresso, verifique!",
            "Atenção", "OK", {.cor = Amarelo});
        return false;
    }
    if (linha.xmlautorizado.trimmed().isEmpty())
        return false;
    emissao.SAT.CFe.Clear();
    try {
        emissao.SAT.CFe.SetXMLString(linha.xmlautorizado);
    } catch (const EZEDiException& e) {
        // A stored row that is not a CF-e prints no receipt of nothing.
        MostrarMensagem(NomeUsuario +
                            ", o xml autorizado gravado para este movimento não é um CF-e válido (" +
                            e.Mensagem() + "), verifique!",
                        "Atenção", "OK", {.cor = Vermelho});
        GravarLog("SAT-VENDA Reimpressão", "xml autorizado ilegível Empresa [" + empresa + "] Número [" +
                                               numero + "]: " + e.Mensagem());
        return false;
    }
    QString chave = emissao.SAT.CFe.infCFe.ID;
    if (chave.startsWith(QLatin1String("CFe")))
        chave = chave.mid(3);
    if (emissao.Registrar)
        emissao.Registrar(QStringLiteral("Carregado XML para reimpressão"));
    GravarLog("SAT-VENDA Reimpressão",
              "reimpressão SAT Empresa [" + empresa + "] Número [" + numero + "] Chave [" + chave + "] ");
    emissao.ConfigurarImpressao();
    try {
        resumido ? emissao.SAT.ImprimirExtratoResumido() : emissao.SAT.ImprimirExtrato();
    } catch (const std::exception&) {
        // The same notice and log detail as the sale's own print.
        AvisarImpressaoSatDemorada(QStringLiteral("SAT-Impressão"), empresa, numero);
        return false;
    }
    return true;
}

QString PastaContingenciaCFe()
{
    QString pasta = PastaPrograma();
    if (!pasta.isEmpty() && !pasta.endsWith('/'))
        pasta += '/';
    return pasta + "xml/CFe/";
}

int ExportarXmlContingenciaSat(TEmissaoSat& emissao, const QString& empresa, const QString& inicio,
                               const QString& fim)
{
    if ((DiaDoCampo(inicio) > 0) != (DiaDoCampo(fim) > 0)) {
        MostrarMensagem(NomeUsuario + ", quando escolher o período defina o início e fim para prosseguir!",
                        "Atenção", "OK", {.cor = Vermelho});
        return -1;
    }
    if (empresa.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", defina o nome da empresa associada ao movimento!", "Atenção", "OK",
                        {.cor = Vermelho});
        return -1;
    }
    emissao.LerConfiguracao(empresa);
    GarantirTabelaDanfeCFe();
    const ResultSet linhas = QvDbGlobal().Rede.query(
        "select xmlautorizado,chv_cfe from danfecfe where datahora>=" + DataHoraSql(inicio) +
        " and datahora<=" + DataHoraSql(fim) + " and ambiente=" + ColocarAspas(emissao.Ambiente()));
    if (linhas.rows.empty()) {
        MostrarMensagem(NomeUsuario + ", nenhum movimento para esse período!", "Atenção", "OK",
                        {.cor = Vermelho});
        return -1;
    }
    const QString pasta = PastaContingenciaCFe();
    QDir().mkpath(pasta);
    static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
    int gravados = 0;
    for (const auto& l : linhas.rows) {
        // The file is named by the key's digits only: a stored text never chooses the path.
        const QString chave = l[1].value_or(QString()).remove(naoDigito);
        const QString xml = l[0].value_or(QString());
        if (chave.isEmpty() || xml.trimmed().isEmpty())
            continue;
        QSaveFile arquivo(pasta + "AD" + chave + ".xml");
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(xml.toUtf8()) < 0 || !arquivo.commit()) {
            // A file left out is told, never reported among the copied ones.
            MostrarMensagem(NomeUsuario + ", não foi possível gravar o arquivo AD" + chave + ".xml em " +
                                pasta,
                            "Atenção", "OK", {.cor = Vermelho});
            return gravados;
        }
        ++gravados;
        QCoreApplication::processEvents();
    }
    MostrarMensagem(NomeUsuario + ", arquivo(s) copiado(s) para o seguinte caminho: \r\n" + pasta, "Atenção",
                    "OK", {.cor = Verde});
    return gravados;
}
