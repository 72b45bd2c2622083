/*
 * Stands in for a folder-based integrator: a worker thread polls an input folder for XML requests,
 * runs them on the SAT emulator and drops XML answers into an output folder. Each request is
 * parsed with regular expressions, and a mode set per method decides whether it is ignored,
 * swallowed, delayed, refused or answered normally. One mutex guards the modes and the last
 * request seen, while another guards the pass counter that lets a caller wait for a full scan. Set
 * a mode before the request file appears, since it is read once per handling.
 */
#include "support/integrador_simulado.h"

#include "support/emulador.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

namespace {

QString escapar(QString t)
{
    // The ampersand must go first: otherwise "<" would become "&lt;" and then "&amp;lt;".
    return t.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

void gravar(const QString& pasta, const QString& nome, const QString& texto)
{
    // Written under .tmp and renamed once closed, so a reader that looks for *.xml cannot pick up
    // a half-written answer. QFile::rename does not overwrite, so an existing answer of the same
    // name stays in place.
    const QString tmp = pasta + QLatin1Char('/') + nome + QStringLiteral(".tmp");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(texto.toUtf8());
    f.close();
    QFile::rename(tmp, pasta + QLatin1Char('/') + nome + QStringLiteral(".xml"));
}

QString resposta(int sessao, const QString& retorno)
{
    // The free text is substituted last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral(
               "<Integrador><Identificador><Valor>%1</Valor></Identificador><IntegradorResposta><Codigo>AP"
               "</Codigo><Valor>Arquivo processado</Valor></IntegradorResposta><Resposta><retorno>%2"
               "</retorno></Resposta></Integrador>")
        .arg(sessao)
        .arg(escapar(retorno));
}

} // namespace

IntegradorSimulado::IntegradorSimulado(const QString& entrada, const QString& saida, EmuladorSat& emulador)
    : entrada_(entrada), saida_(saida), emulador_(emulador)
{
    QDir().mkpath(entrada_);
    QDir().mkpath(saida_);
    // Started last, because laco() uses the folders and the other members at once.
    thread_ = std::thread([this] { laco(); });
}

IntegradorSimulado::~IntegradorSimulado()
{
    {
        // Setting the flag under the lock keeps the wake-up from falling between the worker's
        // predicate check and its sleep.
        std::lock_guard<std::mutex> l(travaVarredura_);
        parar_ = true;
    }
    pedidoVarredura_.notify_all();
    thread_.join();
}

void IntegradorSimulado::AguardarVarredura()
{
    std::unique_lock<std::mutex> l(travaVarredura_);
    // The pass under way may have listed the folder before the call: the one after it counts.
    const long long alvo = varreduras_ + 2;
    // With 5 passes done the target is 7: pass 6 may already have listed the folder, pass 7 cannot
    // have. Raising pedidasAte_ makes the worker skip its pause until that count is reached.
    pedidasAte_ = std::max(pedidasAte_, alvo);
    pedidoVarredura_.notify_all();
    varreduraFeita_.wait(l, [&] { return varreduras_ >= alvo || parar_; });
}

void IntegradorSimulado::DefinirModo(const QString& metodo, const QString& modo)
{
    std::lock_guard<std::mutex> l(trava_);
    modos_[metodo] = modo;
}

QStringList IntegradorSimulado::UltimosParametros() const
{
    std::lock_guard<std::mutex> l(trava_);
    return ultimos_;
}

QString IntegradorSimulado::UltimoMetodo() const
{
    std::lock_guard<std::mutex> l(trava_);
    return ultimoMetodo_;
}

void IntegradorSimulado::laco()
{
    while (!parar_) {
        const QStringList arquivos =
            QDir(entrada_).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos)
            atender(entrada_ + QLatin1Char('/') + a);
        std::unique_lock<std::mutex> l(travaVarredura_);
        // Counted only after every listed file was handled, so a waiter finds their effects
        // complete.
        ++varreduras_;
        varreduraFeita_.notify_all();
        pedidoVarredura_.wait_for(l, std::chrono::milliseconds(20),
                                  [&] { return varreduras_ < pedidasAte_ || parar_.load(); });
    }
}

void IntegradorSimulado::atender(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString xml = QString::fromUtf8(f.readAll());
    f.close();
    // The dot does not match line breaks, so a parameter's name and value must each fit on one
    // line. A missing session number yields 0.
    static const QRegularExpression reSessao(QStringLiteral("<Identificador><Valor>(\\d+)</Valor>"));
    static const QRegularExpression reMetodo(QStringLiteral("<Metodo Nome=\"([^\"]*)\""));
    static const QRegularExpression reParametro(
        QStringLiteral("<Parametro><Nome>(.*?)</Nome>(?:<Valor>(.*?)</Valor>|<Valor/>)</Parametro>"));
    const int sessao = reSessao.match(xml).captured(1).toInt();
    const QString metodo = reMetodo.match(xml).captured(1);
    QMap<QString, QString> parametros;
    QStringList linhas;
    for (auto it = reParametro.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        QString valor = m.captured(2);
        // Strips 9 leading and 3 trailing characters: a 15-character "<![CDATA[abc]]>" gives
        // mid(9, 3), "abc".
        if (valor.startsWith(QStringLiteral("<![CDATA[")) && valor.endsWith(QStringLiteral("]]>")))
            valor = valor.mid(9, valor.size() - 12);
        // A repeated name keeps its last value here, while linhas keeps every occurrence in
        // document order.
        parametros[m.captured(1)] = valor;
        linhas << m.captured(1) + QLatin1Char('=') + valor;
    }
    QString modo;
    {
        std::lock_guard<std::mutex> l(trava_);
        // A method with no mode set gets an empty string, which matches no branch below and leads
        // to the normal answer.
        modo = modos_.value(metodo);
        ultimos_ = linhas;
        ultimoMetodo_ = metodo;
    }
    // A file left in place by "nao_pega" is read again on every pass, but its path counts once.
    if (!vistos_.contains(arquivo)) {
        vistos_ << arquivo;
        ++oferecidos_;
    }
    if (modo == QLatin1String("nao_pega"))
        return;
    QFile::remove(arquivo);
    if (modo == QLatin1String("nunca"))
        return;
    // "atrasa:250" sleeps 250 ms on the worker thread, so later requests and the end of the pass
    // wait too.
    if (modo.startsWith(QStringLiteral("atrasa:")))
        std::this_thread::sleep_for(std::chrono::milliseconds(modo.mid(7).toInt()));
    const QString nome = metodo + QLatin1Char('-') + QString::number(sessao);
    if (modo == QLatin1String("EE")) {
        gravar(
            saida_, nome,
            QStringLiteral(
                "<Integrador><Identificador><Valor>%1</Valor></Identificador><IntegradorResposta><Codigo>EE"
                "</Codigo><Valor>Erro</Valor></IntegradorResposta><Erro><Codigo>1</Codigo><Valor>Metodo "
                "invalido|detalhe</Valor></Erro></Integrador>")
                .arg(sessao));
        return;
    }
    if (modo == QLatin1String("outra_sessao")) {
        // An answer for someone else's session lands first.
        gravar(saida_, QStringLiteral("a-outra"), resposta(sessao + 1000, QStringLiteral("x|0|alheia")));
    }
    QString retorno = executar(metodo, parametros);
    if (modo == QLatin1String("barra_aspas"))
        retorno.prepend(QStringLiteral("\\\""));
    gravar(saida_, nome, resposta(sessao, retorno));
}

QString IntegradorSimulado::executar(const QString& metodo, const QMap<QString, QString>& p)
{
    using F1 = const char* (*)(int, const char*);
    using F2 = const char* (*)(int, const char*, const char*);
    // This session comes from the parameters, whereas the answer's file name and Identificador use
    // the one from the request header.
    const int sessao = p.value(QStringLiteral("numeroSessao")).toInt();
    // The byte arrays are named locals so that the constData() pointers stay valid throughout the
    // emulator call.
    const QByteArray codigo = p.value(QStringLiteral("codigoDeAtivacao")).toUtf8();
    const auto texto = [](const char* r) { return QString::fromUtf8(r); };
    if (metodo == QLatin1String("EnviarDadosVenda")) {
        const QByteArray dados = p.value(QStringLiteral("dadosVenda")).toUtf8();
        return texto(reinterpret_cast<F2>(emulador_.Funcao("EnviarDadosVenda"))(sessao, codigo.constData(),
                                                                                dados.constData()));
    }
    if (metodo == QLatin1String("CancelarUltimaVenda")) {
        // The request carries the key without its "CFe" prefix, which is added before the call.
        const QByteArray chave = (QStringLiteral("CFe") + p.value(QStringLiteral("chave"))).toUtf8();
        const QByteArray dados = p.value(QStringLiteral("dadosCancelamento")).toUtf8();
        return texto(reinterpret_cast<const char* (*)(int, const char*, const char*, const char*)>(
            emulador_.Funcao("CancelarUltimaVenda"))(sessao, codigo.constData(), chave.constData(),
                                                     dados.constData()));
    }
    // This method and the next go by other names in the emulator. Each cast must match the real
    // signature of the function looked up.
    if (metodo == QLatin1String("ConsultarStatusOperacionalMFE"))
        return texto(
            reinterpret_cast<F1>(emulador_.Funcao("ConsultarStatusOperacional"))(sessao, codigo.constData()));
    if (metodo == QLatin1String("ConsultarMFe"))
        return texto(reinterpret_cast<const char* (*)(int)>(emulador_.Funcao("ConsultarSAT"))(sessao));
    // An unknown method still gets a pipe-separated answer, such as "42|99999|Metodo nao
    // simulado||" for session 42.
    return QString::number(sessao) + QStringLiteral("|99999|Metodo nao simulado||");
}
