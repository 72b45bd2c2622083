#pragma once

#include "fiscal/dfe/tipo_campo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The text reader of the older generation: cuts group elements out of the XML text and reads
// their fields and attributes without building a tree. Field tags are matched ignoring case,
// group tags and attribute names exactly; namespaces are not interpreted.
class TLeitor
{
public:
    TLeitor();

    QString Arquivo;
    QString Grupo;
    bool FloatIsIntString = false;
    QStringList Niveis; // 11 entries; entry 0 is Arquivo

    bool CarregarArquivo(const QString& nomeArquivo);
    QString rExtrai(int nivel, const QString& tagInicio, const QString& tagFim = {}, int item = 1);
    // Date kinds give a QDateTime (the zero date when absent), hour kinds a QTime, integers a
    // qint64, decimals a double, text kinds a QString.
    QVariant rCampo(::TpcnTipoCampo tipo, const QString& tag, const QString& tagParada = {});
    // rCampo in two halves, for a reader that checks a field's text before taking its value: the
    // trimmed text between the field's tags in the group, as written (references not decoded;
    // empty when absent), and that text as rCampo gives it for the kind.
    QString ConteudoCampo(const QString& tag, const QString& tagParada = {}) const;
    QVariant ConverterCampo(::TpcnTipoCampo tipo, const QString& conteudo, const QString& tag) const;
    QString rCampoCNPJCPF(const QString& tagParada = {});
    QString rAtributo(const QString& atributo, const QString& tag = {});
};
