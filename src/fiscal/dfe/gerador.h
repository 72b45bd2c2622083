#pragma once

#include "fiscal/dfe/fuso_horario.h"

#include "fiscal/dfe/regra_campo.h"
#include "fiscal/dfe/tipo_campo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The options of the field-rule generator.
struct TGeradorOpcoes
{
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = kFormatoAlertaPadrao;
    QChar DecimalChar = QLatin1Char('.');
    QString QuebraLinha;
    int NivelIdentacao = 0;
    // The offset of the date-times this run sets itself comes from here.
    TTimeZoneConf TimeZoneConf;
};

// The text generator of the older fiscal writers: writes one XML document field by field under
// the layouts' field rules and collects every violation as an alert (a document is valid when
// the alert list stays empty). It can also fill a positional TXT rendition from a TXT layout.
class TGerador
{
public:
    QString ArquivoFormatoXML;
    QString ArquivoFormatoTXT;
    QString IDNivel;
    QStringList ListaDeAlertas;
    QStringList LayoutArquivoTXT;
    TGeradorOpcoes Opcoes;
    QString Prefixo;
    QString CaminhoNivel;
    QString GruposForaDoCaminho;
    QString GruposSemIdentacao;

    void wCampo(::TpcnTipoCampo tipo, const QString& ID, const QString& TAG, qint16 minimo, qint16 maximo,
                qint16 ocorrencias, const QVariant& valor, const QString& descricao = {},
                bool limparTexto = true, const QString& atributo = {});
    void wGrupo(const QString& TAG, const QString& ID = {}, bool identar = true);
    void wAlerta(const QString& ID, const QString& TAG, const QString& descricao, const QString& mensagem);
    void wCampoCNPJCPF(const QString& idCNPJ, const QString& idCPF, const QString& documento,
                       int ocorrencias = 1, bool zerosEsquerda = true);
    void wCampoCNPJ(const QString& ID, const QString& CNPJ, int codigoPais, bool obrigatorio);
    void wTexto(const QString& texto);

    void gtNivel(const QString& ID);
    void gtCampo(const QString& TAG, const QString& valor);
    void gtAjustarRegistros(const QString& ID);

private:
    QString identacao() const;
    static bool pertence(const QString& lista, const QString& grupo);
};

// The number zero-padded on the left and cut to its last `tamanho` characters.
QString InteiroComZeros(qint64 numero, int tamanho);
// The access-key check of the older writers.
bool ValidarChaveAntiga(const QString& chave);
