#pragma once

#include "fiscal/dfe/tipo_campo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The field rule shared by the text generator and the DOM writer: formatting a value by its
// kind and checking it against the rule's sizes and occurrence.

inline const QString kFormatoAlertaPadrao =
    QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

struct CampoFormatado
{
    QString texto; // the formatted value
    bool vazio = false;
    QStringList mensagens; // alerts raised by the checks, in order
};

struct OpcoesFormatacao
{
    bool suprimirDecimais = false;
    QChar decimalChar = QLatin1Char('.');
    bool formatarDataHoraCompacta = true; // the DOM writer leaves that kind empty
    int tamanhoMinimoParaAlerta = 1;      // "too short" is raised from this length on
};

// Formats and checks one field. Dates, times and booleans that cannot be converted throw EConvertError.
CampoFormatado FormatarCampo(::TpcnTipoCampo tipo, int minimo, int maximo, int ocorrencias,
                             const QVariant& valor, const OpcoesFormatacao& opcoes);

// The alert text from the template.
QString MontarAlerta(const QString& formato, const QString& caminho, bool trocarCaminho, const QString& id,
                     const QString& tag, const QString& descricao, const QString& mensagem);

// The plan of a CNPJ-or-CPF field: which element, which digits, which alerts.
struct PlanoCNPJCPF
{
    bool cpf = false;
    QString id;
    QString digitos;
    struct Alerta
    {
        QString id, tag, descricao;
    };
    QList<Alerta> alertas; // each with the message "Conteúdo inválido"
};
PlanoCNPJCPF PlanejarCNPJCPF(const QString& idCNPJ, const QString& idCPF, const QString& documento,
                             int ocorrencias, bool zerosEsquerda);
