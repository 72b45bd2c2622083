#include "fiscal/sat/device/sat_registros.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"

#include <QDir>

namespace {

QString pastaPadraoSat(const char* nome)
{
    QString base = ServicosDFeInstalados().PastaPrograma();
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QString::fromLatin1(nome);
}

QString comSeparador(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) || pasta.isEmpty() ? pasta : pasta + QLatin1Char('/');
}

bool quatroDigitos(const QString& t)
{
    return t.size() == 4 && ApenasDigitos(t);
}

int inteiroSat(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString TZEDiSATConfigArquivos::SemSeparadorFinal(const QString& pasta)
{
    QString p = pasta.trimmed();
    while (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}

QString TZEDiSATConfigArquivos::PastaCFeVenda()
{
    if (venda_.isEmpty())
        venda_ = pastaPadraoSat("Vendas");
    return venda_;
}

QString TZEDiSATConfigArquivos::PastaCFeCancelamento()
{
    if (cancelamento_.isEmpty())
        cancelamento_ = pastaPadraoSat("Cancelamentos");
    return cancelamento_;
}

QString TZEDiSATConfigArquivos::PastaEnvio()
{
    if (envio_.isEmpty())
        envio_ = pastaPadraoSat("Enviado");
    return envio_;
}

void TZEDiSATConfigArquivos::Limpar()
{
    SalvarCFe = SalvarCFeCanc = SalvarEnvio = false;
    SepararPorCNPJ = SepararPorModelo = SepararPorAno = false;
    separarPorMes_ = separarPorDia_ = false;
    venda_.clear();
    cancelamento_.clear();
    envio_.clear();
    PrefixoArqCFe = QStringLiteral("AD");
    PrefixoArqCFeCanc = QStringLiteral("ADC");
}

QString TZEDiSATConfigArquivos::CalcularPasta(const QString& pastaBase, const QString& cnpj,
                                              const QDateTime& data)
{
    QString pasta = pastaBase.isEmpty() ? PastaCFeVenda() : pastaBase;
    QString doc = SomenteNumeros(cnpj);
    if (SepararPorCNPJ) {
        if (doc.isEmpty() && CNPJConfigurado)
            doc = SomenteNumeros(CNPJConfigurado());
        if (!doc.isEmpty())
            pasta = comSeparador(pasta) + doc;
    }
    if (SepararPorModelo && ModeloDF)
        pasta = comSeparador(pasta) + ModeloDF();
    QDateTime dt = data;
    if (SepararPorAno || separarPorMes_ || separarPorDia_) {
        if (!dt.isValid() || dt.date() == DataZero())
            dt = QDateTime::currentDateTime();
        const QString ano = dt.toString(QStringLiteral("yyyy"));
        const QString mes = dt.toString(QStringLiteral("MM"));
        if (SepararPorAno)
            pasta = comSeparador(pasta) + ano;
        if (separarPorMes_) {
            pasta = comSeparador(pasta) + (SepararPorAno ? mes : ano + mes);
            if (separarPorDia_)
                pasta = comSeparador(pasta) + dt.toString(QStringLiteral("dd"));
        }
    }
    if (OnCalcPath)
        OnCalcPath(pasta, doc, dt);
    return comSeparador(pasta);
}

void TZEDiSATResposta::Ler(const QString& resposta)
{
    Limpar();
    Texto = resposta;
    Campos = resposta.split(QLatin1Char('|'));
    if (Campos.size() > 1) {
        NumeroSessao = inteiroSat(Campos.at(0));
        CodigoRetorno = inteiroSat(Campos.at(1));
    }
    qsizetype inicio = 2;
    if (Campos.size() >= 3 && quatroDigitos(Campos.at(2).trimmed())) {
        CodigoAlerta = Campos.at(2).trimmed().toInt();
        inicio = 3;
    }
    if (Campos.size() >= inicio + 3) {
        MensagemRetorno = Campos.at(inicio).trimmed();
        CodigoSEFAZ = inteiroSat(Campos.at(inicio + 1));
        MensagemSEFAZ = Campos.at(inicio + 2).trimmed();
    } else {
        MensagemRetorno = resposta;
    }
}

namespace {
const QStringList kStatusLan = {QStringLiteral("CONECTADO"), QStringLiteral("NAO_CONECTADO")};
const QStringList kNivelBateria = {QStringLiteral("ALTO"), QStringLiteral("MEDIO"), QStringLiteral("BAIXO")};
const QStringList kEstadoOperacao = {
    QStringLiteral("DESBLOQUEADO"), QStringLiteral("BLOQUEIO_SEFAZ"), QStringLiteral("BLOQUEIO_CONTRIBUINTE"),
    QStringLiteral("BLOQUEIO_AUTONOMO"), QStringLiteral("BLOQUEIO_DESATIVACAO")};

int indiceSat(const QString& s, const QStringList& lista)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).compare(s.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}
} // namespace

QString StatusLanToStr(TZEDiSATStatusLan v)
{
    return kStatusLan.value(v);
}
TZEDiSATStatusLan StrToStatusLan(const QString& s)
{
    return s.trimmed().toUpper() == QLatin1String("CONECTADO") ? CONECTADO : NAO_CONECTADO;
}
QString NivelBateriaToStr(TZEDiSATNivelBateria v)
{
    return kNivelBateria.value(v);
}
TZEDiSATNivelBateria StrToNivelBateria(const QString& s)
{
    return TZEDiSATNivelBateria(indiceSat(s, kNivelBateria));
}
QString EstadoOperacaoToStr(TZEDiSATEstadoOperacao v)
{
    return kEstadoOperacao.value(v);
}
TZEDiSATEstadoOperacao StrToEstadoOperacao(const QString& s)
{
    return TZEDiSATEstadoOperacao(indiceSat(s, kEstadoOperacao));
}

QDateTime LerDataStatusSAT(const QString& texto)
{
    const QString t = texto.trimmed();
    const auto parte = [&t](int de, int tamanho) {
        bool ok = false;
        const int n = t.mid(de, tamanho).toInt(&ok);
        return ok ? n : 0;
    };
    const QDate d(parte(0, 4), parte(4, 2), parte(6, 2));
    const QTime h(parte(8, 2), parte(10, 2), parte(12, 2));
    if (!d.isValid() || !h.isValid())
        return {};
    return QDateTime(d, h);
}
