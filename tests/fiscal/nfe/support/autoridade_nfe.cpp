/*
 * Starts a Python HTTPS server as a child process and exchanges data with it through files in one
 * temporary folder. The constructor launches it and keeps the port, from which Base and then
 * TabelaServicos build the address the component calls. Roteirizar writes the behaviour wanted
 * into that folder, and Requisicoes reads back what was recorded there.
 */
#include "support/autoridade_nfe.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

AutoridadeNFe::AutoridadeNFe()
    : AutoridadeNFe(
          QDir(QStringLiteral(NFE_TEST_DIR)).filePath(QStringLiteral("support/autoridade_nfe.py")), {},
          QDir(QStringLiteral(NFE_TEST_DIR)).filePath(QStringLiteral("support/servicos_autoridade.ini")),
          QStringLiteral("ZEDiNFeServicos.ini"))
{}

AutoridadeNFe::AutoridadeNFe(const QString& script, const QStringList& argumentos,
                             const QString& modeloTabela, const QString& nomeTabela)
    : processo_(std::make_unique<QProcess>()), modeloTabela_(modeloTabela), nomeTabela_(nomeTabela)
{
    const CertificadosTeste& c = CertificadosTeste::Obter();
    // An empty script is written before the process starts, so roteiro.json already exists when
    // the server comes up.
    Roteirizar({});
    QStringList args = {
        script,    "--cert",      c.servidorCert,
        "--key",   c.servidorKey, "--ca",
        c.ca,      "--esquemas",  QDir(PastaSchemasInstalados()).filePath(QStringLiteral("nfe-PL_010_V1.30")),
        "--pasta", pasta_.path()};
    args << argumentos;
    porta_ = IniciarServidorPython(*processo_, args, "autoridade");
}

AutoridadeNFe::~AutoridadeNFe()
{
    // The process is ended and waited for, up to five seconds, before the members go, so the
    // temporary folder is not removed under a running server.
    processo_->kill();
    processo_->waitForFinished(5000);
}

QString AutoridadeNFe::Base() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(porta_);
}

void AutoridadeNFe::Roteirizar(const QJsonObject& roteiro)
{
    QFile f(pasta_.filePath(QStringLiteral("roteiro.json")));
    // WriteOnly truncates the file, so each call replaces the whole script and no option of an
    // earlier call survives.
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("roteiro da autoridade");
    f.write(QJsonDocument(roteiro).toJson());
}

std::vector<RequisicaoRecebida> AutoridadeNFe::Requisicoes() const
{
    std::vector<RequisicaoRecebida> r;
    QFile f(pasta_.filePath(QStringLiteral("requisicoes.jsonl")));
    // No file to open gives an empty list, not an error.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    int n = 0;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        // The piece after the last line break is empty; it is skipped before the counter moves,
        // which keeps records and body numbers in step.
        if (linha.trimmed().isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(linha).object();
        RequisicaoRecebida q;
        q.raiz = o.value("raiz").toString();
        q.caminho = o.value("caminho").toString();
        q.soapAction = o.value("soapaction").toString();
        // A key absent from the record reads as false here, whatever default the struct gives the
        // field.
        q.esquemaValido = o.value("esquema").toBool();
        q.assinaturaValida = o.value("assinatura").toBool();
        q.compactado = o.value("compactado").toBool();
        q.cabecalho = o.value("cabecalho").toBool();
        q.prefixo = o.value("prefixo").toString();
        for (const auto& e : o.value("erros").toArray())
            q.erros << e.toString();
        // The first record takes its body from 0001.xml, the twelfth from 0012.xml. A body that
        // can't be opened leaves corpo empty but still uses up its number.
        QFile corpo(pasta_.filePath(QStringLiteral("%1.xml").arg(++n, 4, 10, QLatin1Char('0'))));
        if (corpo.open(QIODevice::ReadOnly))
            q.corpo = QString::fromUtf8(corpo.readAll());
        r.push_back(q);
    }
    return r;
}

QString AutoridadeNFe::TabelaServicos()
{
    QFile modelo(modeloTabela_);
    if (!modelo.open(QIODevice::ReadOnly))
        throw std::runtime_error("tabela de serviços da autoridade");
    const QString tabela = pasta_.filePath(nomeTabela_);
    QFile f(tabela);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("tabela de serviços da autoridade");
    f.write(QString::fromUtf8(modelo.readAll()).replace(QStringLiteral("{BASE}"), Base()).toUtf8());
    return tabela;
}
